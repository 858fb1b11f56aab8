// The SQLite backend: one connection in WAL mode, statements prepared once, calls serialised.
// Every result goes into `results`; `best` keeps each player's best per game, so an all-time
// table is an index walk over best_by_score, however many results are stored.
#include <sqlite3.h>

#include <mutex>

#include "store.h"

namespace scoreserver {

namespace {

// Each statement says IF NOT EXISTS, so opening an existing file leaves its tables alone. The
// primary key of `best` is the conflict target of the upsert in Open, and best_by_score lists its
// columns in the order topAll_ sorts by, so change them together.
constexpr const char* kSqliteSchema = R"sql(
CREATE TABLE IF NOT EXISTS results (
  id INTEGER PRIMARY KEY,
  game TEXT NOT NULL, player TEXT NOT NULL, name TEXT NOT NULL,
  scores INTEGER NOT NULL, time_game INTEGER NOT NULL, version TEXT NOT NULL,
  russian INTEGER NOT NULL, data TEXT NOT NULL, created INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS results_by_time ON results (game, created);
CREATE TABLE IF NOT EXISTS best (
  game TEXT NOT NULL, player TEXT NOT NULL, name TEXT NOT NULL,
  scores INTEGER NOT NULL, created INTEGER NOT NULL, result INTEGER NOT NULL,
  PRIMARY KEY (game, player));
CREATE INDEX IF NOT EXISTS best_by_score ON best (game, scores DESC, created, result);
)sql";

class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(s_); }
  bool Prepare(sqlite3* db, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s_, nullptr) == SQLITE_OK;
  }
  sqlite3_stmt* get() { return s_; }
  void Text(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may change or die
    // before the step.
    sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  void Int(int i, int64_t v) { sqlite3_bind_int64(s_, i, v); }
  int Step() { return sqlite3_step(s_); }
  // Needed after use: until it is reset, a stepped statement refuses new bindings and a half-read
  // one keeps its read transaction open.
  void Reset() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }

 private:
  sqlite3_stmt* s_ = nullptr;
};

class SqliteStore : public ScoreStore {
 public:
  // close_v2 waits for the statements, which the members' destructors finalise right after.
  ~SqliteStore() override { sqlite3_close_v2(db_); }

  bool Open(const std::string& file, std::string& error) {
    // NOMUTEX drops SQLite's own locking of the connection, which is why Add and Top must hold
    // mutex_ for their whole run.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
      return Fail(error, "cannot open the database");
    sqlite3_busy_timeout(db_, 5000);
    // In WAL mode, NORMAL skips the sync at each commit: a power cut may lose the latest results
    // but does not corrupt the file.
    if (!Exec("PRAGMA journal_mode=WAL;", error) || !Exec("PRAGMA synchronous=NORMAL;", error) ||
        !Exec(kSqliteSchema, error))
      return false;
    // Preparing resolves table names, so the schema has to be in place first. The upsert's WHERE
    // replaces a best only when it is beaten: with 500 stored, 501 takes over the row and its
    // name, while another 500 changes nothing and the earlier result keeps its place. topSince_
    // cannot read `best`, whose row may be older than the window, so it ranks each player's
    // results inside the window and keeps rank 1.
    if (!insert_.Prepare(db_,
                         "INSERT INTO results (game, player, name, scores, time_game, version, russian, data, created) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)") ||
        !upsertBest_.Prepare(
            db_,
            "INSERT INTO best (game, player, name, scores, created, result) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
            "ON CONFLICT (game, player) DO UPDATE SET name = excluded.name, scores = excluded.scores, "
            "created = excluded.created, result = excluded.result WHERE excluded.scores > best.scores") ||
        !topAll_.Prepare(
            db_, "SELECT name, scores FROM best WHERE game = ?1 ORDER BY scores DESC, created, result LIMIT ?2") ||
        !topSince_.Prepare(
            db_,
            "SELECT name, scores FROM (SELECT name, scores, created, id, ROW_NUMBER() OVER "
            "(PARTITION BY player ORDER BY scores DESC, created, id) AS rank FROM results "
            "WHERE game = ?1 AND created >= ?2) WHERE rank = 1 ORDER BY scores DESC, created, id LIMIT ?3") ||
        !begin_.Prepare(db_, "BEGIN IMMEDIATE") || !commit_.Prepare(db_, "COMMIT") ||
        !rollback_.Prepare(db_, "ROLLBACK"))
      return Fail(error, sqlite3_errmsg(db_));
    return true;
  }

  // Writes the result and the player's best in one transaction, so a failure in either leaves both
  // tables as they were.
  bool Add(const Submission& r, int64_t now, std::string& error) override {
    std::lock_guard lock(mutex_);
    if (!Run(begin_)) return Fail(error, sqlite3_errmsg(db_));
    insert_.Text(1, r.game);
    insert_.Text(2, r.player);
    insert_.Text(3, r.name);
    insert_.Int(4, r.scores);
    insert_.Int(5, r.timeGame);
    insert_.Text(6, r.version);
    insert_.Int(7, r.russian ? 1 : 0);
    insert_.Text(8, r.data);
    insert_.Int(9, now);
    bool ok = Run(insert_);
    // Read before the upsert, whose own insert into `best` would replace the last rowid.
    const int64_t id = sqlite3_last_insert_rowid(db_);
    if (ok) {
      upsertBest_.Text(1, r.game);
      upsertBest_.Text(2, r.player);
      upsertBest_.Text(3, r.name);
      upsertBest_.Int(4, r.scores);
      upsertBest_.Int(5, now);
      upsertBest_.Int(6, id);
      ok = Run(upsertBest_);
    }
    if (ok && Run(commit_)) return true;
    // The message is copied before the rollback, whose own calls would replace it. A failed commit
    // also ends here.
    Fail(error, sqlite3_errmsg(db_));
    Run(rollback_);
    return false;
  }

  std::optional<std::vector<TableRow>> Top(const TableQuery& q, int64_t now) override {
    std::lock_guard lock(mutex_);
    Statement& s = q.days > 0 ? topSince_ : topAll_;
    s.Text(1, q.game);
    if (q.days > 0) {
      // A sliding window in seconds, not calendar days: 7 days at now = 1700000000 starts at
      // 1699395200. Widening first keeps the product in 64 bits.
      s.Int(2, now - int64_t{q.days} * 86400);
      s.Int(3, q.amount);
    } else {
      s.Int(2, q.amount);
    }
    std::vector<TableRow> rows;
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
      TableRow row;
      row.position = static_cast<int>(rows.size()) + 1;
      // The text belongs to SQLite and is gone after the next step, so the row takes a copy.
      const auto* name = sqlite3_column_text(s.get(), 0);
      row.name = name ? reinterpret_cast<const char*>(name) : "";
      row.scores = sqlite3_column_int(s.get(), 1);
      rows.push_back(std::move(row));
    }
    s.Reset();
    // The loop stops on any code but ROW, and any of those but DONE is an error, so the partial
    // rows are dropped. A game without results gives an empty table, not nullopt.
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
  }

 private:
  static bool Fail(std::string& error, const char* why) {
    error = why ? why : "database error";
    return false;
  }
  bool Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : "database error";
    sqlite3_free(message);
    return false;
  }
  static bool Run(Statement& s) {
    const int rc = s.Step();
    s.Reset();
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
  }

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
  Statement insert_, upsertBest_, topAll_, topSince_, begin_, commit_, rollback_;
};

}  // namespace

// When Open fails, the store is destroyed on return, which also closes the handle SQLite can hand
// out with a failed open.
std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& file, std::string& error) {
  auto store = std::make_unique<SqliteStore>();
  if (!store->Open(file, error)) return nullptr;
  return store;
}

}  // namespace scoreserver
