// A throwaway PostgreSQL cluster for the whole test program: initdb into a temporary folder,
// pg_ctl start listening only on a Unix socket in that folder, every test its own database,
// stopped and deleted when the program ends. As root the cluster runs as the "postgres" user
// (the server refuses to run as root).
#include <libpq-fe.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <glob.h>
#include <cstdio>
#include <memory>

#include "backend.h"

namespace scoretest {

namespace {

// Keeps a path with spaces together as one shell argument.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Owns the server process and its folder. The constructor reports failure through why_ instead of
// throwing, so an empty why_ means the cluster runs, and the destructor undoes only the steps that
// were reached.
class Cluster {
 public:
  Cluster() {
    glob_t g{};
    // glob sorts its matches, so the last one is taken: with folders 14 and 16 present, 16 is
    // used.
    if (glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
      bin_ = std::filesystem::path(g.gl_pathv[g.gl_pathc - 1]).parent_path();
    globfree(&g);
    if (bin_.empty()) {
      why_ = "PostgreSQL is not installed here (no /usr/lib/postgresql/*/bin/initdb): PostgreSQL backend tests skipped";
      return;
    }
    // mkdtemp replaces the X characters in place, so it needs a writable string, which then holds
    // the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "scoreserver-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      why_ = "cannot make a temporary folder for the PostgreSQL cluster";
      return;
    }
    dir_ = pattern;
    if (geteuid() == 0) {
      const passwd* pw = getpwnam("postgres");
      // mkdtemp makes the folder accessible to its owner alone, so it must change hands before
      // initdb runs as postgres.
      if (!pw || chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
        why_ = "running as root without a postgres user to run the cluster: PostgreSQL backend tests skipped";
        return;
      }
      as_ = "runuser -u postgres -- ";
    }
    const std::string data = (dir_ / "data").string();
    // The server starts only if initdb succeeded. The -w option waits until it accepts
    // connections, so databases can be created right after the constructor. With no TCP address,
    // the port only names the socket file, so other servers on 5432 do not clash. Turning off
    // syncing trades durability for speed, which suits data that is thrown away.
    if (!Run(as_ + (bin_ / "initdb").string() + " -D " + Quote(data) +
             " -A trust -U postgres -E UTF8 --no-sync >/dev/null 2>&1") ||
        !Run(as_ + (bin_ / "pg_ctl").string() + " -D " + Quote(data) + " -w -l " + Quote((dir_ / "log").string()) +
             " -o \"-k " + dir_.string() + " -c listen_addresses='' -p 5432 -c fsync=off\" start >/dev/null 2>&1")) {
      why_ = "the throwaway PostgreSQL cluster did not start (see " + (dir_ / "log").string() + ")";
      return;
    }
    started_ = true;
  }
  ~Cluster() {
    // The server must stop before its files are deleted. An immediate stop skips the orderly
    // shutdown, which the discarded data does not need.
    if (started_)
      Run(as_ + (bin_ / "pg_ctl").string() + " -D " + Quote((dir_ / "data").string()) +
          " -m immediate stop >/dev/null 2>&1");
    if (!dir_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
    }
  }
  const std::string& why() const { return why_; }
  std::string Uri(const std::string& db) const {
    // The host parameter holds a folder path, which makes libpq connect through the Unix socket
    // there.
    return "postgresql://postgres@/" + db + "?host=" + dir_.string() + "&port=5432";
  }
  std::string NewDatabase() {
    const std::string name = "scores_" + std::to_string(++count_);
    // A database can only be created from a connection to an existing one, so this uses the
    // "postgres" database that initdb makes. The names count up: scores_1, scores_2 and so on.
    PGconn* c = PQconnectdb(Uri("postgres").c_str());
    if (c && PQstatus(c) == CONNECTION_OK) PQclear(PQexec(c, ("CREATE DATABASE " + name).c_str()));
    PQfinish(c);
    return Uri(name);
  }

 private:
  static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }
  std::filesystem::path bin_, dir_;
  std::string as_, why_;
  bool started_ = false;
  int count_ = 0;
};

// The cluster starts on first use and is torn down with the other statics at program exit.
Cluster& TheCluster() {
  static Cluster cluster;
  return cluster;
}

}  // namespace

// Needs a running cluster, so callers check BackendUnavailable first.
std::string FreshLocation(const std::filesystem::path&) { return TheCluster().NewDatabase(); }
std::string BackendUnavailable() { return TheCluster().why(); }

}  // namespace scoretest
