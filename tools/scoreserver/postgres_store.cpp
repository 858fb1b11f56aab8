// The PostgreSQL backend, for several stateless server processes over one database: the same two
// tables as SQLite, statements prepared once per connection, one connection per process (calls
// serialised), re-opened when it breaks. The best-per-player row is kept by an atomic upsert, so
// concurrent servers never lose a better result.
#include <libpq-fe.h>

#include <cstdlib>
#include <mutex>

#include "store.h"

namespace scoreserver {

namespace {

// Runs on each connect, so IF NOT EXISTS is what lets a restarted server keep its data. The
// results table takes each stored submission, while best has one row for a player in a game, whose
// result column is the id of the results row behind it. The raised message level hides the notices
// about tables that already exist.
constexpr const char* kPostgresSchema = R"sql(
SET client_min_messages = warning;
CREATE TABLE IF NOT EXISTS results (
  id BIGSERIAL PRIMARY KEY,
  game TEXT NOT NULL, player TEXT NOT NULL, name TEXT NOT NULL,
  scores INTEGER NOT NULL, time_game BIGINT NOT NULL, version TEXT NOT NULL,
  russian BOOLEAN NOT NULL, data TEXT NOT NULL, created BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS results_by_time ON results (game, created);
CREATE TABLE IF NOT EXISTS best (
  game TEXT NOT NULL, player TEXT NOT NULL, name TEXT NOT NULL,
  scores INTEGER NOT NULL, created BIGINT NOT NULL, result BIGINT NOT NULL,
  PRIMARY KEY (game, player));
CREATE INDEX IF NOT EXISTS best_by_score ON best (game, scores DESC, created, result);
)sql";

struct Prepared {
  const char* name;
  const char* sql;
  int params;
};
// Numbers and the flag travel as text and are cast in the SQL, so the parameters can all be C
// strings. The upsert replaces a row only for a strictly higher score: after 500, another 500
// keeps the old name and time, and 501 replaces them. top_since has to search results, because
// best remembers just the all-time row; DISTINCT ON keeps one row for each player, the highest
// score and among equals the earliest.
constexpr Prepared kStatements[] = {
    {"insert",
     "INSERT INTO results (game, player, name, scores, time_game, version, russian, data, created) "
     "VALUES ($1, $2, $3, $4::integer, $5::bigint, $6, $7::boolean, $8, $9::bigint) RETURNING id",
     9},
    {"upsert",
     "INSERT INTO best (game, player, name, scores, created, result) "
     "VALUES ($1, $2, $3, $4::integer, $5::bigint, $6::bigint) "
     "ON CONFLICT (game, player) DO UPDATE SET name = excluded.name, scores = excluded.scores, "
     "created = excluded.created, result = excluded.result WHERE excluded.scores > best.scores",
     6},
    {"top_all", "SELECT name, scores FROM best WHERE game = $1 ORDER BY scores DESC, created, result LIMIT $2::integer",
     2},
    {"top_since",
     "SELECT name, scores FROM (SELECT DISTINCT ON (player) name, scores, created, id FROM results "
     "WHERE game = $1 AND created >= $2::bigint ORDER BY player, scores DESC, created, id) AS b "
     "ORDER BY scores DESC, created, id LIMIT $3::integer",
     3},
};

// Owns one PGresult and clears it when the scope ends; copying is off because two owners would
// clear it twice. A null result, which libpq gives when memory runs out, counts as not Ok.
class Result {
 public:
  explicit Result(PGresult* r) : r_(r) {}
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  ~Result() { PQclear(r_); }
  PGresult* get() const { return r_; }
  bool Ok(ExecStatusType want) const { return r_ && PQresultStatus(r_) == want; }

 private:
  PGresult* r_;
};

// The public methods lock mutex_ and the private ones expect it to be held: a PGconn may serve
// only one thread at a time, and a std::mutex must not be locked again by its holder.
class PostgresStore : public ScoreStore {
 public:
  explicit PostgresStore(std::string connection) : connection_(std::move(connection)) {}
  ~PostgresStore() override {
    if (db_) PQfinish(db_);
  }

  bool Open(std::string& error) {
    std::lock_guard lock(mutex_);
    return Connect(error);
  }

  // Stores the submission and raises the player's best row in one transaction, so that other
  // connections see both changes or neither.
  bool Add(const Submission& r, int64_t now, std::string& error) override {
    std::lock_guard lock(mutex_);
    if (!Ready(error)) return false;
    if (!Command("BEGIN", error)) return false;
    // Named strings, because the parameter arrays hold only pointers into them and they must live
    // until the statements have run.
    const std::string scores = std::to_string(r.scores), timeGame = std::to_string(r.timeGame),
                      created = std::to_string(now);
    const char* insert[] = {r.game.c_str(),
                            r.player.c_str(),
                            r.name.c_str(),
                            scores.c_str(),
                            timeGame.c_str(),
                            r.version.c_str(),
                            r.russian ? "true" : "false",
                            r.data.c_str(),
                            created.c_str()};
    Result inserted(PQexecPrepared(db_, "insert", 9, insert, nullptr, nullptr, 0));
    // RETURNING makes the insert answer with a row, hence PGRES_TUPLES_OK here and
    // PGRES_COMMAND_OK for the upsert.
    bool ok = inserted.Ok(PGRES_TUPLES_OK) && PQntuples(inserted.get()) == 1;
    if (ok) {
      const std::string id = PQgetvalue(inserted.get(), 0, 0);
      const char* upsert[] = {r.game.c_str(), r.player.c_str(), r.name.c_str(),
                              scores.c_str(), created.c_str(),  id.c_str()};
      Result best(PQexecPrepared(db_, "upsert", 6, upsert, nullptr, nullptr, 0));
      // The upsert also succeeds when the score was not higher and no row changed, so a weaker
      // result still stays in results.
      ok = best.Ok(PGRES_COMMAND_OK);
    }
    if (ok && Command("COMMIT", error)) return true;
    // Read before the ROLLBACK, since the next command replaces the connection's message.
    error = PQerrorMessage(db_);
    std::string ignored;
    Command("ROLLBACK", ignored);
    return false;
  }

  std::optional<std::vector<TableRow>> Top(const TableQuery& q, int64_t now) override {
    std::lock_guard lock(mutex_);
    std::string error;
    if (!Ready(error)) return std::nullopt;
    // The window reaches back days times 86400 seconds: with now = 1000000 and 7 days it starts at
    // 395200, that second included. With days at 0 the value goes unused.
    const std::string amount = std::to_string(q.amount), since = std::to_string(now - int64_t{q.days} * 86400);
    const char* all[] = {q.game.c_str(), amount.c_str()};
    const char* recent[] = {q.game.c_str(), since.c_str(), amount.c_str()};
    Result res(q.days > 0 ? PQexecPrepared(db_, "top_since", 3, recent, nullptr, nullptr, 0)
                          : PQexecPrepared(db_, "top_all", 2, all, nullptr, nullptr, 0));
    if (!res.Ok(PGRES_TUPLES_OK)) return std::nullopt;
    std::vector<TableRow> rows;
    for (int i = 0; i < PQntuples(res.get()); ++i) {
      TableRow row;
      // The position is the row's place in the sorted answer, so equal scores still get different
      // positions.
      row.position = i + 1;
      row.name = PQgetvalue(res.get(), i, 0);
      row.scores = std::atoi(PQgetvalue(res.get(), i, 1));
      rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  // Closes the old connection, if there is one, and sets up a new one. Prepared statements belong
  // to a database session, so each has to be prepared again on a new connection.
  bool Connect(std::string& error) {
    if (db_) PQfinish(db_);
    db_ = PQconnectdb(connection_.c_str());
    if (!db_ || PQstatus(db_) != CONNECTION_OK) {
      error = db_ ? PQerrorMessage(db_) : "cannot connect";
      return false;
    }
    if (!Command(kPostgresSchema, error)) return false;
    for (const Prepared& p : kStatements) {
      Result r(PQprepare(db_, p.name, p.sql, p.params, nullptr));
      if (!r.Ok(PGRES_COMMAND_OK)) {
        error = PQerrorMessage(db_);
        return false;
      }
    }
    return true;
  }
  // A broken connection (a restarted database) is opened again before the next statement.
  bool Ready(std::string& error) {
    // PQstatus reports what libpq already knows without asking the server, so a break shows up in
    // the call that fails on it and is repaired by the next one.
    if (db_ && PQstatus(db_) == CONNECTION_OK) return true;
    return Connect(error);
  }
  // Fits only SQL that returns no rows. The text may hold several statements, as the schema does;
  // PQexec then gives the result of the last one it ran.
  bool Command(const char* sql, std::string& error) {
    Result r(PQexec(db_, sql));
    if (r.Ok(PGRES_COMMAND_OK)) return true;
    error = PQerrorMessage(db_);
    return false;
  }

  std::string connection_;
  PGconn* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace

// On failure the half-opened store is destroyed, which closes its connection, and the caller gets
// null with the reason in error.
std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& connection, std::string& error) {
  auto store = std::make_unique<PostgresStore>(connection);
  if (!store->Open(error)) return nullptr;
  return store;
}

}  // namespace scoreserver
