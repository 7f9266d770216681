#include "engine/Preferences.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace engine {
namespace {
namespace fs = std::filesystem;

// Written into the SQLite header ("LMPF") so that someone else's database is never taken for ours.
constexpr std::int32_t kApplicationId = 0x4C4D5046;
// The layout below; a file with a higher number was written by a newer game.
constexpr std::int64_t kFormatVersion = 1;
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr std::string_view kExpectedColumns = "key (primary key), type, value";
// Rides out another copy of the game holding the file for a moment at start-up; never used mid-frame.
constexpr int kOpenBusyMilliseconds = 200;

constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kStringType = "string";

static_assert(sizeof(int) == sizeof(std::int32_t), "int values are stored as 32-bit integers");

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// What opening a file found. A broken file is moved aside; an unavailable one (no permission, no
// room), one held by another running copy of the game and one written by a newer version are left
// alone, since nothing says their contents are bad.
struct Verdict {
    enum class Kind { Usable, Broken, Unavailable, InUse, Newer };
    Kind kind = Kind::Usable;
    std::string reason;
    bool usable() const { return kind == Kind::Usable; }
};

Verdict Broken(std::string reason) {
    return {Verdict::Kind::Broken, std::move(reason)};
}
Verdict Unavailable(std::string reason) {
    return {Verdict::Kind::Unavailable, std::move(reason)};
}
Verdict InUse(std::string reason) {
    return {Verdict::Kind::InUse, std::move(reason)};
}

bool IsAccessProblem(int extendedCode) {
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
        return true;
    case SQLITE_IOERR:
        // Failing to read the bytes is the file's fault; failing to lock or map them is not.
        return extendedCode != SQLITE_IOERR_READ && extendedCode != SQLITE_IOERR_SHORT_READ;
    default:
        return false;
    }
}

Verdict FromError(sqlite3* db, std::string_view doing) {
    std::string reason = std::string(doing) + ": " + sqlite3_errmsg(db);
    const int code = sqlite3_extended_errcode(db);
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) return InUse(std::move(reason));
    return IsAccessProblem(code) ? Unavailable(std::move(reason)) : Broken(std::move(reason));
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

// Runs one of our fixed queries and hands each row to `onRow`.
template <class OnRow> Verdict EachRow(sqlite3* db, const char* sql, std::string_view doing, OnRow onRow) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return FromError(db, doing);
    const Statement statement(raw);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        onRow(raw);
    return rc == SQLITE_DONE ? Verdict{} : FromError(db, doing);
}

Verdict ReadNumber(sqlite3* db, const char* pragma, std::int64_t& out) {
    out = 0;
    return EachRow(db, pragma, "reading the header",
                   [&](sqlite3_stmt* row) { out = sqlite3_column_int64(row, 0); });
}

Verdict CheckIdentity(std::int64_t applicationId, std::int64_t version) {
    if (applicationId != kApplicationId) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(applicationId));
        return Broken(std::string("application id ") + hex + " is not this game's");
    }
    if (version > kFormatVersion)
        return {Verdict::Kind::Newer, "format version " + std::to_string(version) + "; this version reads " +
                                          std::to_string(kFormatVersion)};
    if (version != kFormatVersion) return Broken("unknown format version " + std::to_string(version));
    return {};
}

// A store of ours holds the one table and nothing else: no other table, index, view or trigger.
Verdict CheckObjects(const std::vector<std::string>& objects) {
    if (objects.size() == 1 && objects.front() == "table prefs") return {};
    std::string found;
    for (const std::string& object : objects)
        found += (found.empty() ? "" : ", ") + object;
    return Broken("holds " + (found.empty() ? std::string("no tables") : found) +
                  " instead of the table prefs");
}

Verdict CheckColumns(sqlite3* db) {
    std::string columns;
    const Verdict read = EachRow(db, "SELECT name, pk FROM pragma_table_info('prefs')", "reading the columns",
                                 [&](sqlite3_stmt* row) {
                                     if (!columns.empty()) columns += ", ";
                                     columns += ColumnText(row, 0);
                                     if (sqlite3_column_int(row, 1) != 0) columns += " (primary key)";
                                 });
    if (!read.usable()) return read;
    if (columns != kExpectedColumns)
        return Broken("table prefs has columns " + columns + " instead of " + std::string(kExpectedColumns));
    return {};
}

// The columns' names alone would pass a table with other types, defaults or a CHECK that refuses
// every write: the table must be declared exactly as we declare it (the text never changed).
Verdict CheckDeclaration(sqlite3* db) {
    std::string declared;
    const Verdict read =
        EachRow(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                "reading the table", [&](sqlite3_stmt* row) { declared = ColumnText(row, 0); });
    if (!read.usable()) return read;
    if (declared == kCreateTable) return {};
    for (char& c : declared)
        if (c == '\n') c = ' ';
    return Broken("table prefs is declared as " + declared + " instead of " + kCreateTable);
}

Verdict CheckIntegrity(sqlite3* db) {
    std::string result;
    const Verdict read = EachRow(db, "PRAGMA quick_check(1)", "checking integrity",
                                 [&](sqlite3_stmt* row) { result = ColumnText(row, 0); });
    if (!read.usable()) return read;
    if (result == "ok") return {};
    // The report spans lines; the log keeps one line per message.
    for (char& c : result)
        if (c == '\n') c = ' ';
    return Broken("integrity check: " + result);
}

Verdict ExecFixed(sqlite3* db, const std::string& sql, std::string_view doing) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? Verdict{}
                                                                                 : FromError(db, doing);
}

// In exclusive locking mode the first read takes the file's lock and the connection keeps it until it
// closes, so a second copy of the game cannot read the store, let alone write over it. Set before
// the first read, so that the write-ahead log needs no shared memory either.
void LockForGood(sqlite3* db) {
    sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
}

// Without a write-ahead log the kept lock is only a shared one until the first write: take the
// exclusive one now, before the game counts on saving.
Verdict ClaimWriting(sqlite3* db) {
    return ExecFixed(db, "BEGIN EXCLUSIVE; COMMIT", "taking the file for this copy of the game");
}

// One transaction, so a crash can only leave a file that is empty or a complete store.
Verdict CreateSchema(sqlite3* db) {
    const std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                            "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(kFormatVersion) + "; COMMIT;";
    const Verdict made = ExecFixed(db, sql, "creating the store");
    if (!made.usable()) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return made;
}

// WAL makes each set one small append that survives a crash of the process; NORMAL drops the fsync
// per set (a power cut may lose the last sets but never tears one). The automatic checkpoint is off
// because it can stall a frame; Checkpoint() does that work at quiet moments instead.
void Configure(sqlite3* db, const std::string& path) {
    std::string mode;
    const Verdict wal = EachRow(db, "PRAGMA journal_mode = WAL", "choosing the journal",
                                [&](sqlite3_stmt* row) { mode = ColumnText(row, 0); });
    if (!wal.usable() || mode != "wal")
        Log::Write("preferences: " + path + " runs without a write-ahead log (" +
                   (wal.usable() ? "journal mode " + mode : wal.reason) +
                   "); sets stay atomic but cost more");
    sqlite3_exec(db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // A set must never wait mid-frame: a busy file counts as a failed write, retried at the checkpoint.
    sqlite3_busy_timeout(db, 0);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string UtcStamp(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const auto second = floor<seconds>(now);
    const auto day = floor<days>(second);
    const year_month_day date{day};
    const hh_mm_ss time{second - day};
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return stamp;
}

struct MoveResult {
    bool moved = false;
    std::string target;
    std::string error;
};

// Keeps the player's old file under a name of its own; nothing is ever deleted.
MoveResult MoveAside(const std::string& path, std::chrono::system_clock::time_point now) {
    const std::string base = path + ".broken-" + UtcStamp(now);
    std::string target = base;
    for (int n = 1; Exists(target); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return {false, target, ec.message()};
    // The side files belong to the old file: left behind, SQLite would replay them into the new store.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        if (!Exists(path + side)) continue;
        fs::rename(path + side, target + side, ec);
        if (ec) return {false, target, "moving " + path + side + ": " + ec.message()};
    }
    return {true, target, {}};
}

bool SameValue(const auto& a, const auto& b) {
    if (a.index() != b.index()) return false;
    // Bit for bit, so that -0 replaces 0 and a NaN is not written again and again.
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind NULL, not the empty string.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

#ifdef LAMPFALL_STORE_FAULTS
// LAMPFALL_STORE_FAULT: "kill:N" kills the process right after write statement N; "fail:N-M" (or
// "fail:N") makes statements N to M fail. Anything else plans no fault.
std::function<Preferences::Fault(int)> FaultsFromEnvironment() {
    const char* text = std::getenv("LAMPFALL_STORE_FAULT");
    int first = 0, last = 0;
    if (text && std::sscanf(text, "kill:%d", &first) == 1)
        return
            [first](int n) { return n == first ? Preferences::Fault::KillAfter : Preferences::Fault::None; };
    if (text && std::sscanf(text, "fail:%d-%d", &first, &last) >= 1) {
        last = std::max(first, last);
        return [first, last](int n) {
            return n >= first && n <= last ? Preferences::Fault::Fail : Preferences::Fault::None;
        };
    }
    return {};
}
#endif

} // namespace

struct Preferences::Statements {
    Statement upsert;
    Statement remove;
    Statement removeAll;

    static std::unique_ptr<Statements> Prepare(sqlite3* db) {
        auto statements = std::make_unique<Statements>();
        const bool ok = PrepareOne(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
                                   statements->upsert) &&
                        PrepareOne(db, "DELETE FROM prefs WHERE key = ?1", statements->remove) &&
                        PrepareOne(db, "DELETE FROM prefs", statements->removeAll);
        return ok ? std::move(statements) : nullptr;
    }

    static bool PrepareOne(sqlite3* db, const char* sql, Statement& out) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK;
    }
};

// Opening a file: judge it without changing it, move it aside if it is not a store of ours, and fall
// back to memory when no file can be used at all.
struct Preferences::FileOpener {
    struct Attempt {
        Database db;
        ValueMap values;
        Verdict verdict;
    };

    static std::unique_ptr<Preferences> Open(const std::string& path, const PreferencesSettings& settings) {
        const fs::path file(path);
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        std::error_code ec;
        if (!fs::is_directory(folder, ec))
            return FallBack("the folder " + folder.string() + " does not exist");
        const fs::file_status status = fs::status(file, ec);
        if (fs::exists(status) && !fs::is_regular_file(status)) return FallBack(path + " is not a file");

        Attempt attempt = TryOpen(path);
        if (attempt.verdict.kind == Verdict::Kind::Broken) {
            attempt.db.reset();
            const MoveResult moved =
                MoveAside(path, settings.now ? settings.now() : std::chrono::system_clock::now());
            const std::string problem =
                path + " is not a usable preferences file (" + attempt.verdict.reason + ")";
            if (!moved.moved)
                return FallBack(problem + " and could not be moved to " + moved.target + ": " + moved.error);
            Log::Write("preferences: " + problem + "; moved it to " + moved.target +
                       " and started an empty store");
            attempt = TryOpen(path);
        }
        switch (attempt.verdict.kind) {
        case Verdict::Kind::Usable:
            return Adopt(path, std::move(attempt.db), std::move(attempt.values));
        case Verdict::Kind::InUse:
            return FallBack(path + " is in use by another running copy of the game (" +
                            attempt.verdict.reason + "); this copy leaves that one's values alone");
        case Verdict::Kind::Newer:
            return FallBack(path + " was written by a newer version of the game (" + attempt.verdict.reason +
                            "); it is left as it is for that version");
        default:
            return FallBack("cannot use " + path + " (" + attempt.verdict.reason + ")",
                            std::move(attempt.values));
        }
    }

    static Attempt TryOpen(const std::string& path) {
        Attempt attempt;
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        attempt.db.reset(raw);
        if (rc != SQLITE_OK) {
            attempt.verdict = Unavailable(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
            return attempt;
        }
        sqlite3_extended_result_codes(raw, 1);
        // Judging a file must not change it: a broken or foreign one is kept byte for byte.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(raw, kOpenBusyMilliseconds);
        LockForGood(raw);
        attempt.verdict = Examine(raw, attempt.values);
        if (attempt.verdict.usable() && sqlite3_db_readonly(raw, "main") == 1)
            attempt.verdict = Unavailable("the file is read-only");
        if (attempt.verdict.usable()) attempt.verdict = ClaimWriting(raw);
        if (attempt.verdict.usable()) Configure(raw, path);
        return attempt;
    }

    static Verdict Examine(sqlite3* db, ValueMap& values) {
        std::int64_t applicationId = 0;
        std::int64_t version = 0;
        std::vector<std::string> objects;
        Verdict v = ReadNumber(db, "PRAGMA application_id", applicationId);
        if (v.usable()) v = ReadNumber(db, "PRAGMA user_version", version);
        if (v.usable()) v = ListObjects(db, objects);
        if (!v.usable()) return v;
        // An empty file, or one SQLite made but nobody filled, becomes a new store.
        if (applicationId == 0 && version == 0 && objects.empty()) return CreateSchema(db);
        if (v = CheckIdentity(applicationId, version); !v.usable()) return v;
        if (v = CheckObjects(objects); !v.usable()) return v;
        if (v = CheckColumns(db); !v.usable()) return v;
        if (v = CheckDeclaration(db); !v.usable()) return v;
        if (v = CheckIntegrity(db); !v.usable()) return v;
        return Load(db, values);
    }

    static Verdict ListObjects(sqlite3* db, std::vector<std::string>& objects) {
        return EachRow(
            db,
            "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
            "reading the tables",
            [&](sqlite3_stmt* row) { objects.push_back(ColumnText(row, 0) + " " + ColumnText(row, 1)); });
    }

    static Verdict Load(sqlite3* db, ValueMap& values) {
        return EachRow(db, "SELECT key, type, value FROM prefs", "reading the values",
                       [&](sqlite3_stmt* row) {
                           std::string key = ColumnText(row, 0);
                           Value value = Decode(ColumnText(row, 1), row);
                           if (std::holds_alternative<std::monostate>(value))
                               Log::Write("preferences: the stored value of \"" + key + "\" is not a valid " +
                                          ColumnText(row, 1) + "; it reads as absent until it is set again");
                           values.insert_or_assign(std::move(key), std::move(value));
                       });
    }

    // Only what we could have written comes back; anything else (an integer beyond 32 bits, a float
    // beyond float range, an unknown type) reads as absent rather than as a wrapped or undefined value.
    static Value Decode(std::string_view type, sqlite3_stmt* row) {
        const int stored = sqlite3_column_type(row, 2);
        if (type == kIntType && stored == SQLITE_INTEGER) {
            const std::int64_t n = sqlite3_column_int64(row, 2);
            if (n >= std::numeric_limits<std::int32_t>::min() &&
                n <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(n);
        }
        if (type == kFloatType) {
            // SQLite keeps no NaN: it stores one as NULL.
            if (stored == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            const double d = sqlite3_column_double(row, 2);
            const bool numeric = stored == SQLITE_FLOAT || stored == SQLITE_INTEGER;
            if (numeric && (!std::isfinite(d) || std::fabs(d) <= FLT_MAX)) return static_cast<float>(d);
        }
        if (type == kStringType && stored == SQLITE_TEXT) return ColumnText(row, 2);
        return std::monostate{};
    }

    static std::unique_ptr<Preferences> Adopt(const std::string& path, Database db, ValueMap values) {
        std::unique_ptr<Preferences> store(new Preferences());
        store->values_ = std::move(values);
        if (!db) return store;
        store->statements_ = Statements::Prepare(db.get());
        if (!store->statements_) {
            Log::Write("preferences: cannot prepare writes to " + path + " (" + sqlite3_errmsg(db.get()) +
                       "); using its values in memory, nothing of this run will be saved");
            return store;
        }
        store->path_ = path;
        store->db_ = db.release();
#ifdef LAMPFALL_STORE_FAULTS
        store->faults_ = FaultsFromEnvironment();
#endif
        return store;
    }

    static std::unique_ptr<Preferences> FallBack(const std::string& why, ValueMap values = {}) {
        Log::Write("preferences: " + why + "; using a store in memory, nothing of this run will be saved");
        return Adopt({}, nullptr, std::move(values));
    }
};

Preferences::Preferences() = default;

Preferences::~Preferences() {
    Checkpoint();
    if (!pending_.empty() || pendingDeleteAll_)
        Log::Write("preferences: closing " + path_ + " with changes that could not be saved");
    statements_.reset();
    if (db_) sqlite3_close_v2(db_);
}

std::unique_ptr<Preferences> Preferences::OpenFile(const std::string& path,
                                                   const PreferencesSettings& settings) {
    return FileOpener::Open(path, settings);
}

std::unique_ptr<Preferences> Preferences::OpenMemory() {
    return FileOpener::Adopt({}, nullptr, {});
}

template <class T> const T* Preferences::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const std::int32_t* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

std::optional<int> Preferences::HeldInt(std::string_view key) const {
    const std::int32_t* value = Find<std::int32_t>(key);
    return value ? std::optional<int>(*value) : std::nullopt;
}

std::optional<float> Preferences::HeldFloat(std::string_view key) const {
    const float* value = Find<float>(key);
    return value ? std::optional<float>(*value) : std::nullopt;
}

std::optional<std::string> Preferences::HeldString(std::string_view key) const {
    const std::string* value = Find<std::string>(key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

void Preferences::SetInt(std::string_view key, int value) {
    Put(key, static_cast<std::int32_t>(value));
}
void Preferences::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_)
        keys.push_back(entry.first);
    return keys;
}

void Preferences::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second, value)) return;
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    Save(key);
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Save(key);
}

void Preferences::DeleteAll() {
    values_.clear();
    pending_.clear();
    if (!db_) return;
    if (batchDepth_ > 0) {
        pendingDeleteAll_ = true;
        return;
    }
    const bool ok = DeleteAllRows();
    pendingDeleteAll_ = !ok;
    NoteWrite(ok, "the deletion of all keys");
}

// The key's row follows memory: at once, at the end of the batch, or together with the changes that
// failed before (which may be a batch that must not reach the file in part).
void Preferences::Save(std::string_view key) {
    if (!db_) return;
    const auto it = values_.find(key);
    const std::string what = (it != values_.end() ? "\"" : "the deletion of \"") + std::string(key) + "\"";
    if (batchDepth_ > 0 || !pending_.empty() || pendingDeleteAll_) {
        pending_.emplace(key);
        FlushPending(what);
        return;
    }
    const bool ok = it != values_.end() ? WriteRow(key, it->second) : DeleteRow(key);
    if (!ok) pending_.emplace(key);
    NoteWrite(ok, what);
}

Preferences::Batch::Batch(Preferences& store) : store_(store) {
    ++store_.batchDepth_;
}

Preferences::Batch::~Batch() {
    if (--store_.batchDepth_ == 0) store_.FlushPending("the changes made together");
}

void Preferences::Checkpoint() {
    FlushPending("the changes that failed before");
    if (!db_) return;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another connection is using the file; the next quiet moment will do.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED)
        Log::Write("preferences: checkpoint of " + path_ + " failed (" + sqlite3_errmsg(db_) +
                   "); the values are safe in its write-ahead log");
}

bool Preferences::WriteRow(std::string_view key, const Value& value) {
    sqlite3_stmt* statement = statements_->upsert.get();
    int rc = BindText(statement, 1, key);
    if (const auto* n = std::get_if<std::int32_t>(&value)) {
        if (rc == SQLITE_OK) rc = BindText(statement, 2, kIntType);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 3, *n);
    } else if (const auto* f = std::get_if<float>(&value)) {
        if (rc == SQLITE_OK) rc = BindText(statement, 2, kFloatType);
        if (rc == SQLITE_OK) rc = sqlite3_bind_double(statement, 3, *f);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        if (rc == SQLITE_OK) rc = BindText(statement, 2, kStringType);
        if (rc == SQLITE_OK) rc = BindText(statement, 3, *text);
    } else {
        // A value we could not read stays in the file as it was.
        sqlite3_clear_bindings(statement);
        return true;
    }
    if (rc != SQLITE_OK) {
        lastError_ = sqlite3_errstr(rc);
        sqlite3_clear_bindings(statement);
        return false;
    }
    return Step(statement);
}

bool Preferences::DeleteRow(std::string_view key) {
    sqlite3_stmt* statement = statements_->remove.get();
    if (const int rc = BindText(statement, 1, key); rc != SQLITE_OK) {
        lastError_ = sqlite3_errstr(rc);
        sqlite3_clear_bindings(statement);
        return false;
    }
    return Step(statement);
}

bool Preferences::DeleteAllRows() {
    return Step(statements_->removeAll.get());
}

bool Preferences::Step(sqlite3_stmt* statement) {
#ifdef LAMPFALL_STORE_FAULTS
    ++writeStatements_;
    const Fault fault = faults_ ? faults_(writeStatements_) : Fault::None;
    if (fault == Fault::Fail) {
        lastError_ = "a fault planned by the test";
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return false;
    }
#endif
    // With a write-ahead log SQLite happily goes on writing into a file that was deleted; those
    // writes would vanish at close, so they count as failed. One stat, and sets are rare events.
    int moved = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    const bool ok = !moved && sqlite3_step(statement) == SQLITE_DONE;
    if (!ok) lastError_ = moved ? "the file was moved or deleted" : sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
#ifdef LAMPFALL_STORE_FAULTS
    if (fault == Fault::KillAfter) std::raise(SIGKILL);
#endif
    return ok;
}

bool Preferences::Exec(const char* sql) {
    const bool ok = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) lastError_ = sqlite3_errmsg(db_);
    return ok;
}

// Brings the file back in line with memory: after a batch, or after failed writes. Never while a
// batch is open, which would write it in part.
void Preferences::FlushPending(std::string_view what) {
    if (!db_ || batchDepth_ > 0 || (pending_.empty() && !pendingDeleteAll_)) return;
    const bool ok = WritePending();
    if (ok) {
        pending_.clear();
        pendingDeleteAll_ = false;
    }
    NoteWrite(ok, what);
}

// The pending rows (or, after a deletion of everything, all rows) made to match memory in one
// transaction: a crash or a failure halfway leaves the file as it was.
bool Preferences::WritePending() {
    bool ok = Exec("BEGIN IMMEDIATE");
    if (ok && pendingDeleteAll_) {
        ok = DeleteAllRows();
        for (auto it = values_.begin(); ok && it != values_.end(); ++it)
            ok = WriteRow(it->first, it->second);
    } else {
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            const auto entry = values_.find(*it);
            ok = entry != values_.end() ? WriteRow(*it, entry->second) : DeleteRow(*it);
        }
    }
    ok = ok && Exec("COMMIT");
    if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

// One line when saving starts to fail and one when it works again, however many sets come between.
void Preferences::NoteWrite(bool ok, std::string_view what) {
    if (ok == !writesFailing_) return;
    writesFailing_ = !ok;
    if (ok)
        Log::Write("preferences: saving to " + path_ + " works again");
    else
        Log::Write("preferences: cannot save " + std::string(what) + " to " + path_ + " (" + lastError_ +
                   "); keeping it in memory and retrying at the next checkpoint");
}

} // namespace engine
