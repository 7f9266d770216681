/*
 * Checks a key-value store kept in an SQLite file or in memory: typed reads and writes, survival
 * of kills and failed writes, and what becomes of a file it cannot use. The fixture gives a test
 * its own directory, a captured log and a store opened with a fixed clock. Tests close a store
 * before they reopen its file, since a second store on a file in use runs in memory with an empty
 * path(). Foreign and damaged files are prepared through RawConnection or as raw bytes. Failed
 * writes and kills inside a batch come from InjectFaults, whose hook receives a statement number
 * counted from the opening of the store.
 */
#include "engine/Preferences.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <variant>

namespace engine {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Passed to the store as its clock, so that the name of a file set aside is known beforehand: 7
// hours, 8 minutes and 9 seconds end the stamp below as 070809. The time point is in UTC, and the
// stamp has to be as well to match in any time zone.
std::chrono::system_clock::time_point FixedNow() {
    using namespace std::chrono;
    return sys_days{year{2024} / 3 / 5} + hours{7} + minutes{8} + seconds{9};
}
constexpr const char* kStampOfFixedNow = ".broken-20240305-070809";

// A file that cannot be opened reads as an empty string, so tests that compare bytes first assert
// that the original is not empty.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Whole copies of the tag are added until there are at least 2048 bytes, so the result may run a
// little over: the 6 bytes of "first " give 342 copies, 2052 bytes. The tag must not be empty, or
// the loop would not end.
std::string Garbage(std::string_view tag) {
    std::string bytes;
    while (bytes.size() < 2048)
        bytes += tag;
    return bytes;
}

// A plain connection of its own, the way another program (or a player with a tool) would open it.
struct RawConnection {
    // sqlite3_open creates the file when it is missing, which is how the foreign databases below
    // come into being. The result is not checked here; a failed open shows up in the first Exec.
    explicit RawConnection(const fs::path& path) { sqlite3_open(path.c_str(), &db); }
    // When the last connection to a database in WAL mode closes, SQLite folds the log into the
    // main file and removes it, unless told otherwise as in TheLogOfABrokenFileGoesWithIt.
    ~RawConnection() { sqlite3_close(db); }
    // A copy would close the same handle a second time.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    int Exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3* db = nullptr;
};

// The connection is closed on return, so a store can take the file straight afterwards. A failed
// ASSERT here leaves this function only; the calling test carries on.
void ExecOn(const fs::path& path, const char* sql) {
    const RawConnection connection(path);
    ASSERT_EQ(connection.Exec(sql), SQLITE_OK) << sqlite3_errmsg(connection.db);
}

// A store of ours with enough values to span many pages.
void MakeFullStore(const std::string& path) {
    // 300 values of 200 letters make 60,000 bytes, over 14 pages of 4096 bytes, so cutting the
    // file in half or overwriting its second page hits real data. The store closes on return,
    // which leaves the data in the main file for callers that edit its bytes.
    auto prefs = Preferences::OpenFile(path);
    for (int i = 0; i < 300; ++i)
        prefs->SetString("key " + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
}

class PreferencesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Capture starts before a test can open a store, so messages from the opening are seen
        // too.
        Log::SetQuiet(true);
        Log::StartCapture();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Names of parameterised tests contain slashes, which would otherwise turn into nested
        // directories.
        for (char& c : name)
            if (c == '/') c = '-';
        // The process id keeps test processes running at the same time out of each other's
        // directories.
        dir_ = fs::path(::testing::TempDir()) / ("lampfall-prefs-" + std::to_string(getpid()) + "-" + name);
        // An earlier run that was cut short may have left a directory of the same name behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = (dir_ / "prefs.db").string();
    }

    void TearDown() override {
        Log::TakeCaptured();
        // With an error code remove_all reports failure instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::unique_ptr<Preferences> Open() const { return Preferences::OpenFile(file_, {.now = FixedNow}); }

    // Lists the files set aside, one entry for each broken store: the "-wal" and "-shm" files that
    // move with it are skipped. Directory order is unspecified, hence the sort.
    std::vector<std::string> BrokenFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".broken-") != std::string::npos && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Taking the lines also empties the capture, so a call returns what was logged since the
    // previous one. A bare Logged() in a test throws away the lines of its preparation.
    static std::vector<std::string> Logged() { return Log::TakeCaptured(); }

    fs::path dir_;
    std::string file_;
};

TEST(PreferencesDefaults, AbsentKeysReadAsZeroOrTheGivenDefault) {
    auto prefs = Preferences::OpenMemory();
    EXPECT_EQ(prefs->GetInt("Money"), 0);
    EXPECT_EQ(prefs->GetFloat("timeSpent"), 0.0f);
    EXPECT_EQ(prefs->GetString("Sound"), "");
    EXPECT_EQ(prefs->GetInt("Money", 5), 5);
    EXPECT_EQ(prefs->GetFloat("timeSpent", 1.5f), 1.5f);
    EXPECT_EQ(prefs->GetString("Sound", "On"), "On");
    EXPECT_FALSE(prefs->HasKey("Money"));
    EXPECT_THAT(prefs->Keys(), IsEmpty());
    EXPECT_EQ(prefs->path(), "");

    prefs->SetInt("Money", 3);
    prefs->DeleteKey("Money");
    // After a deletion the caller's default counts again, not the old 3 and not a plain 0.
    EXPECT_EQ(prefs->GetInt("Money", 5), 5);
    EXPECT_FALSE(prefs->HasKey("Money"));
}

// ---- Values ----

using Stored = std::variant<int, float, std::string>;
// The alternative held by the variant decides which setter stores the value and which getter reads
// it back.
struct StoredCase {
    std::string key;
    Stored value;
};

// Values and keys at the edges of what can be stored: the limits of int and float, text that looks
// like SQL, bytes that are not UTF-8, and NUL bytes. The keys must differ from one another,
// because the callers expect Keys() to return each of them once.
std::vector<StoredCase> EveryKindOfValue() {
    // Infinities and NaN need care in the file: SQLite turns a NaN bound as a value into NULL, so
    // a plain number column would lose it.
    const float inf = std::numeric_limits<float>::infinity();
    return {
        {"zero", 0},
        {"Money", 150},
        {"negative", -1},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"float zero", 0.0f},
        {"negative zero", -0.0f},
        {"timeSpent", 3723.25f},
        {"float max", FLT_MAX},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"infinity", inf},
        {"minus infinity", -inf},
        {"not a number", std::numeric_limits<float>::quiet_NaN()},
        {"empty", ""s},
        {"Sound", "Off"s},
        {"quotes", "it's \"lit\""s},
        {"injection", "'); DROP TABLE prefs; --"s},
        {"unicode", "ランプ 💡 Åß"s},
        {"nul inside", "a\0b"s},
        {"not utf-8", "\xff\xfe\x80"s},
        {"long", std::string(200000, 'x') + "end"},
        {"", 7},
        {"key'); DELETE FROM prefs; --", 8},
        {"key \"quoted\"; ", 9},
        {"ключ", 10},
        {"nul\0key"s, 11},
        {std::string(1000, 'k'), 12},
    };
}

// Exactly one of the three branches runs, as a variant holds one type at a time.
void Store(Preferences& prefs, const StoredCase& c) {
    // The empty key as a default view, whose data() is null.
    const std::string_view key = c.key.empty() ? std::string_view() : std::string_view(c.key);
    if (const int* n = std::get_if<int>(&c.value)) prefs.SetInt(key, *n);
    if (const float* f = std::get_if<float>(&c.value)) prefs.SetFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&c.value)) prefs.SetString(key, *s);
}

void ExpectHolds(const Preferences& prefs, const StoredCase& c) {
    SCOPED_TRACE("key \"" + c.key.substr(0, 40) + "\"");
    EXPECT_TRUE(prefs.HasKey(c.key));
    if (const int* n = std::get_if<int>(&c.value)) {
        // No case stores 12345, so a value lost on the way cannot pass for the default.
        EXPECT_EQ(prefs.GetInt(c.key, 12345), *n);
    }
    if (const float* f = std::get_if<float>(&c.value)) {
        // Bit for bit, so that -0 is not taken for 0; any NaN will do.
        const float read = prefs.GetFloat(c.key, 12345.0f);
        // NaN is unequal to itself, so it needs a check of its own.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(read)) << read;
        } else {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*f))
                << read << " vs " << *f;
        }
    }
    if (const std::string* s = std::get_if<std::string>(&c.value)) {
        EXPECT_EQ(prefs.GetString(c.key, "default"), *s);
    }
}

// std::string compares bytes as unsigned values, so Keys() has to return byte order: capitals come
// before small letters, and "ключ" after all the ASCII keys.
std::vector<std::string> SortedKeys(const std::vector<StoredCase>& cases) {
    std::vector<std::string> keys;
    for (const StoredCase& c : cases)
        keys.push_back(c.key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(PreferencesMemory, HoldsEveryKindOfValue) {
    const auto cases = EveryKindOfValue();
    auto prefs = Preferences::OpenMemory();
    for (const StoredCase& c : cases)
        Store(*prefs, c);
    for (const StoredCase& c : cases)
        ExpectHolds(*prefs, c);
    EXPECT_EQ(prefs->Keys(), SortedKeys(cases));
}

TEST_F(PreferencesFileTest, EveryKindOfValueSurvivesReopening) {
    const auto cases = EveryKindOfValue();
    {
        // The inner scope closes this store before the next Open(). Values are read once from the
        // running store and once from the file, which tells a fault in memory from a fault in
        // saving.
        auto prefs = Open();
        EXPECT_EQ(prefs->path(), file_);
        for (const StoredCase& c : cases)
            Store(*prefs, c);
        for (const StoredCase& c : cases)
            ExpectHolds(*prefs, c);
    }
    auto prefs = Open();
    for (const StoredCase& c : cases)
        ExpectHolds(*prefs, c);
    EXPECT_EQ(prefs->Keys(), SortedKeys(cases));
    EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(PreferencesFileTest, AKeyHoldsOneTypeAndReadsOfAnotherTypeGiveTheDefault) {
    // The last three fields are what each getter must return when asked with the defaults -1,
    // -1.0f and "default". After SetFloat("k", 2.5f) GetInt gives -1, not 2: values are not
    // converted between types.
    struct Step {
        const char* what;
        std::function<void(Preferences&)> set;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const std::vector<Step> steps = {
        {"int", [](Preferences& p) { p.SetInt("k", 3); }, 3, -1.0f, "default"},
        {"float over int", [](Preferences& p) { p.SetFloat("k", 2.5f); }, -1, 2.5f, "default"},
        {"string over float", [](Preferences& p) { p.SetString("k", "On"); }, -1, -1.0f, "On"},
        {"int zero over string", [](Preferences& p) { p.SetInt("k", 0); }, 0, -1.0f, "default"},
        {"empty string over int", [](Preferences& p) { p.SetString("k", {}); }, -1, -1.0f, ""},
    };
    // Each step starts from the file the previous step left, so it overwrites a key that holds
    // another type on disk as well as in memory.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        auto expectReads = [&](const Preferences& prefs) {
            EXPECT_TRUE(prefs.HasKey("k"));
            EXPECT_EQ(prefs.GetInt("k", -1), step.asInt);
            EXPECT_EQ(prefs.GetFloat("k", -1.0f), step.asFloat);
            EXPECT_EQ(prefs.GetString("k", "default"), step.asString);
        };
        auto prefs = Open();
        step.set(*prefs);
        expectReads(*prefs);
        prefs.reset();
        // The temporary store lives until the end of this statement, then closes and frees the
        // file for the next step.
        expectReads(*Open());
    }
}

TEST_F(PreferencesFileTest, DeletionsPersist) {
    {
        auto prefs = Open();
        prefs->SetInt("Money", 1);
        prefs->SetString("Sound", "Off");
        prefs->SetFloat("timeSpent", 1.0f);
        prefs->DeleteKey("Sound");
        // Deleting a key that was never set has to pass without effect.
        prefs->DeleteKey("never set");
    }
    {
        auto prefs = Open();
        EXPECT_THAT(prefs->Keys(), ElementsAre("Money", "timeSpent"));
        prefs->DeleteAll();
        EXPECT_THAT(prefs->Keys(), IsEmpty());
        // A set made after DeleteAll in the same run must survive it, while the keys from before
        // must not come back on reopening.
        prefs->SetInt("Lamps", 4);
    }
    auto prefs = Open();
    EXPECT_THAT(prefs->Keys(), ElementsAre("Lamps"));
    EXPECT_EQ(prefs->GetInt("Money", -1), -1);
}

TEST_F(PreferencesFileTest, StoredValuesOfAnotherFormReadAsAbsentUntilSetAgain) {
    // The temporary store closes at the semicolon. Left open, it would keep ExecOn from writing.
    Open()->SetInt("Money", 1);
    // 4294967296 is 2 to the power of 32, so a read that cut it to 32 bits would give 0 instead of
    // the default. The last row holds an integer under the type "float"; it counts as readable and
    // gives 3.0.
    ExecOn(
        file_,
        "INSERT INTO prefs VALUES ('beyond int32', 'int', 4294967296), ('below int32', 'int', -2147483649),"
        " ('beyond float', 'float', 1e300), ('int as text', 'int', '12'), ('blob', 'string', x'4142'),"
        " ('unknown type', 'colour', 3), ('whole float', 'float', 3)");
    const std::vector<std::string> unreadable = {"beyond int32", "below int32", "beyond float",
                                                 "int as text",  "blob",        "unknown type"};
    auto prefs = Open();
    for (const std::string& key : unreadable) {
        SCOPED_TRACE(key);
        // An unreadable value still counts as a key, though all three getters return their
        // defaults.
        EXPECT_TRUE(prefs->HasKey(key));
        EXPECT_EQ(prefs->GetInt(key, -7), -7);
        EXPECT_EQ(prefs->GetFloat(key, -7.0f), -7.0f);
        EXPECT_EQ(prefs->GetString(key, "default"), "default");
    }
    EXPECT_EQ(prefs->GetInt("Money"), 1);
    EXPECT_EQ(prefs->GetFloat("whole float"), 3.0f);
    // One line for each unreadable key, although each was asked for three times. Money and "whole
    // float" add none.
    EXPECT_THAT(Logged(), SizeIs(unreadable.size()));

    prefs->SetInt("beyond int32", 5);
    prefs.reset();
    EXPECT_EQ(Open()->GetInt("beyond int32"), 5);
}

// ---- Durability and frame cost ----

using PreferencesCrashDeathTest = PreferencesFileTest;

// GoogleTest runs suites whose names end in DeathTest before the others; the alias gives the
// fixture such a name without changing it.
TEST_F(PreferencesCrashDeathTest, SetsSurviveTheProcessBeingKilled) {
    // The block runs in a child process. SIGKILL cannot be caught, so no destructor runs and the
    // store gets no chance to close or checkpoint; what the parent finds had reached the log when
    // the sets returned.
    EXPECT_EXIT(
        {
            auto prefs = Open();
            prefs->SetInt("Lamps", 4);
            prefs->SetString("Sound", "Off");
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // A normal close would have removed the log, so its presence shows that the values are
    // recovered from it.
    EXPECT_TRUE(fs::exists(file_ + "-wal")) << "the kill should have left the log unfolded";
    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("Lamps"), 4);
    EXPECT_EQ(prefs->GetString("Sound"), "Off");
    EXPECT_THAT(BrokenFiles(), IsEmpty());
}

TEST_F(PreferencesFileTest, SetsStayInTheLogUntilACheckpoint) {
    auto prefs = Open();
    // Moves what the opening wrote into the main file, so that any later change to its bytes comes
    // from the sets.
    prefs->Checkpoint();
    const std::string folded = ReadBytes(file_);
    // More commits than SQLite's automatic checkpoint would allow, had it been left on.
    for (int i = 0; i < 1100; ++i)
        prefs->SetInt("Money", i);
    // Unchanged bytes show that the sets went to the log alone, sparing a frame the cost of
    // folding it.
    EXPECT_EQ(ReadBytes(file_), folded);

    prefs->Checkpoint();
    // The checkpoint has to cut the log to nothing, not just copy it, or the log would keep its
    // size on disk.
    EXPECT_EQ(fs::file_size(file_ + "-wal"), 0u);
    const fs::path copy = dir_ / "copy.db";
    // The main file is copied without its log, so finding 1099, the last value of the loop, proves
    // that the checkpoint put it there.
    fs::copy_file(file_, copy);
    EXPECT_EQ(Preferences::OpenFile(copy.string())->GetInt("Money"), 1099);
}

// Every write failing for a while, as on a full disk.
void FailWhile(Preferences& prefs, const bool& failing) {
    // The hook keeps a reference, so a test can switch the failure off later by changing its flag.
    // The flag must outlive the store's use of the hook; both callers reset the store while the
    // flag is still in scope.
    prefs.InjectFaults(
        [&failing](int) { return failing ? Preferences::Fault::Fail : Preferences::Fault::None; });
}

TEST_F(PreferencesFileTest, AFailedWriteIsKeptInMemoryAndSavedAtTheNextCheckpoint) {
    auto prefs = Open();
    prefs->SetInt("Money", 1);
    prefs->SetInt("Lamps", 2);
    bool failing = true;
    FailWhile(*prefs, failing);
    {
        // Money is 1 already, so no statement is attempted and the failing hook has nothing to
        // fail.
        prefs->SetInt("Money", 1);
        EXPECT_THAT(Logged(), IsEmpty()) << "a set that changes nothing needs no write";

        prefs->SetInt("Money", 150);
        prefs->SetString("Sound", "Off");
        prefs->DeleteKey("Lamps");
        EXPECT_EQ(prefs->GetInt("Money"), 150);
        EXPECT_EQ(prefs->GetString("Sound"), "Off");
        EXPECT_FALSE(prefs->HasKey("Lamps"));
        // Three changes fail but a single line is logged, so a full disk does not flood the log.
        EXPECT_THAT(Logged(), ElementsAre(AllOf(HasSubstr("cannot save"), HasSubstr(file_))));
        prefs->Checkpoint();
        EXPECT_THAT(Logged(), IsEmpty()) << "still failing: no second line";
    }
    failing = false;
    prefs->Checkpoint();
    // The recovery is reported once, after the checkpoint has written what was held in memory.
    EXPECT_THAT(Logged(), ElementsAre(HasSubstr("works again")));
    prefs.reset();
    prefs = Open();
    EXPECT_EQ(prefs->GetInt("Money"), 150);
    EXPECT_EQ(prefs->GetString("Sound"), "Off");
    EXPECT_FALSE(prefs->HasKey("Lamps"));
}

TEST_F(PreferencesFileTest, AFailedDeleteAllIsRedoneWithoutLosingLaterSets) {
    auto prefs = Open();
    prefs->SetInt("Money", 1);
    prefs->SetInt("Lamps", 2);
    bool failing = true;
    FailWhile(*prefs, failing);
    // The order of the redo matters. If the deletion were dropped, Money and Lamps would return;
    // if it were repeated after the later sets, highScore would be lost. It has to come first,
    // followed by highScore.
    prefs->DeleteAll();
    prefs->SetInt("highScore", 3);
    failing = false;
    prefs->SetInt("MaxLines", 4);
    prefs->Checkpoint();
    prefs.reset();
    EXPECT_THAT(Open()->Keys(), ElementsAre("MaxLines", "highScore"));
}

TEST_F(PreferencesFileTest, DeletingTheFileUnderARunningStoreIsReportedAndTheRunGoesOn) {
    auto prefs = Open();
    prefs->SetInt("Money", 1);
    // On Unix a deleted file stays usable through descriptors already open, so writes would seem
    // to succeed and then vanish with the process. The store has to notice that the name is gone.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(file_ + suffix);
    prefs->SetInt("Money", 2);
    prefs->SetInt("Lamps", 3);
    prefs->Checkpoint();
    EXPECT_EQ(prefs->GetInt("Money"), 2);
    EXPECT_EQ(prefs->GetInt("Lamps"), 3);
    EXPECT_THAT(Logged(), ElementsAre(AllOf(HasSubstr("cannot save"), HasSubstr("deleted"))));
}

// ---- Opening ----

TEST_F(PreferencesFileTest, AnEmptyFileBecomesANewStore) {
    // SQLite takes a file of zero length for a new database, so nothing is there to set aside.
    WriteBytes(file_, "");
    Open()->SetInt("Lamps", 2);
    EXPECT_EQ(Open()->GetInt("Lamps"), 2);
    EXPECT_THAT(BrokenFiles(), IsEmpty());
    EXPECT_THAT(Logged(), IsEmpty());
}

// The name also becomes part of the test's name, so it may hold only letters, digits and
// underscores. The reason is a piece of text the log line must contain, which ties each file to
// the check that refuses it.
struct BrokenFileCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
};

void PrintTo(const BrokenFileCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter to the existing fixture, so directory, log capture and
// Open() work as in the other tests.
class PreferencesBrokenFileTest : public PreferencesFileTest,
                                  public ::testing::WithParamInterface<BrokenFileCase> {};

const BrokenFileCase kBrokenFiles[] = {
    {"Garbage", [](const std::string& path) { WriteBytes(path, Garbage("not a database ")); },
     "not a database"},
    {"ShortGarbage", [](const std::string& path) { WriteBytes(path, "hello"); }, "not a database"},
    {"Truncated",
     [](const std::string& path) {
         MakeFullStore(path);
         const std::string bytes = ReadBytes(path);
         // The first page survives with its header, so the file still passes for a database until
         // SQLite finds pages missing.
         WriteBytes(path, std::string_view(bytes).substr(0, bytes.size() / 2));
     },
     "malformed"},
    {"CorruptPage",
     [](const std::string& path) {
         MakeFullStore(path);
         std::string bytes = ReadBytes(path);
         // Overwrites 200 bytes from offset 8 of the second page. The length stays the same and
         // the first page is untouched, so the damage shows only when the contents are checked.
         bytes.replace(4096 + 8, 200, Garbage("\x7f\x01").substr(0, 200));
         WriteBytes(path, bytes);
     },
     "integrity check"},
    {"ForeignDatabase",
     [](const std::string& path) {
         // The id was never set, so it reads as 0 and is shown with eight hex digits.
         ExecOn(path, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES ('ann', 3)");
     },
     "application id 0x00000000"},
    {"OurTableAnotherApplication",
     [](const std::string& path) {
         // The table is exactly that of a real store, so the id is the one thing left to refuse it
         // for; 42 is shown as 2A in hex.
         ExecOn(path,
                "PRAGMA application_id = 42; PRAGMA user_version = 1; CREATE TABLE prefs(key TEXT PRIMARY "
                "KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID");
     },
     "application id 0x0000002A"},
    {"WrongColumns",
     [](const std::string& path) {
         // Here and in the cases below that set the same id and version, both are the accepted
         // ones, so the check goes on to the table itself.
         ExecOn(path, "PRAGMA application_id = 0x4C4D5046; PRAGMA user_version = 1;"
                      " CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
     },
     "columns key (primary key), value"},
    {"ExtraTable",
     [](const std::string& path) {
         MakeFullStore(path);
         ExecOn(path, "CREATE TABLE extra(x)");
     },
     "holds table extra, table prefs"},
    {"OtherColumnTypes",
     [](const std::string& path) {
         // The column names and the primary key match a real store, so only comparing the declared
         // text reveals the other types.
         ExecOn(path, "PRAGMA application_id = 0x4C4D5046; PRAGMA user_version = 1; CREATE TABLE prefs(key "
                      "INTEGER PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
     },
     "declared as CREATE TABLE prefs(key INTEGER"},
    {"CheckThatRefusesEveryWrite",
     [](const std::string& path) {
         // An empty table with this rule reads normally but would refuse a key such as "Lamps", 5
         // characters long. Accepting it would give a store whose saves fail.
         ExecOn(path, "PRAGMA application_id = 0x4C4D5046; PRAGMA user_version = 1; CREATE TABLE prefs(key "
                      "TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, CHECK (length(key) > 99)) "
                      "WITHOUT ROWID");
     },
     "CHECK (length(key) > 99)"},
    {"RowidTable",
     [](const std::string& path) {
         ExecOn(path, "PRAGMA application_id = 0x4C4D5046; PRAGMA user_version = 1; CREATE TABLE prefs(key "
                      "TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
     },
     "instead of CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID"},
    {"NoFormatVersion",
     [](const std::string& path) {
         MakeFullStore(path);
         // An unknown old version is set aside, while version 2 is treated as newer and left in
         // place, as a later test shows.
         ExecOn(path, "PRAGMA user_version = 0");
     },
     "unknown format version 0"},
};

TEST_P(PreferencesBrokenFileTest, IsMovedAsideAndAnEmptyStoreTakesItsPlace) {
    GetParam().make(file_);
    const std::string original = ReadBytes(file_);
    ASSERT_FALSE(original.empty());
    // Making the file may have logged something; the check below expects the single line of the
    // opening.
    Logged();

    auto prefs = Open();
    EXPECT_EQ(prefs->path(), file_);
    EXPECT_THAT(prefs->Keys(), IsEmpty());
    const std::string broken = file_ + kStampOfFixedNow;
    EXPECT_THAT(BrokenFiles(), ElementsAre(fs::path(broken).filename().string()));
    // The file must be moved byte for byte, so that nothing in it is lost to the person who owns
    // it.
    EXPECT_EQ(ReadBytes(broken), original);
    EXPECT_THAT(Logged(),
                ElementsAre(AllOf(HasSubstr(file_ + " "), HasSubstr(broken), HasSubstr(GetParam().reason))));

    prefs->SetInt("Lamps", 3);
    prefs.reset();
    // The replacement has to be a proper store: a reopening keeps its value, sets nothing more
    // aside and logs nothing.
    EXPECT_EQ(Open()->GetInt("Lamps"), 3);
    EXPECT_THAT(BrokenFiles(), SizeIs(1));
    EXPECT_THAT(Logged(), IsEmpty());
}

// Uses the case names in place of the running numbers GoogleTest would give.
INSTANTIATE_TEST_SUITE_P(Files, PreferencesBrokenFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesFileTest, TheLogOfABrokenFileGoesWithIt) {
    // Someone else's database in WAL mode, its last change still in the log (as after a crash).
    {
        const RawConnection other(file_);
        ASSERT_EQ(other.Exec("PRAGMA journal_mode = WAL; CREATE TABLE scores(points)"), SQLITE_OK);
        // Without this setting, closing the connection would fold the log into the main file and
        // delete it, and there would be no log to move.
        sqlite3_db_config(other.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(other.Exec("INSERT INTO scores VALUES (42)"), SQLITE_OK);
    }
    const std::string mainBytes = ReadBytes(file_);
    const std::string walBytes = ReadBytes(file_ + "-wal");
    ASSERT_FALSE(walBytes.empty());

    Open()->SetInt("Lamps", 1);
    const std::string broken = file_ + kStampOfFixedNow;
    EXPECT_EQ(ReadBytes(broken), mainBytes);
    // SQLite looks for a log under the database's full name plus "-wal", so the suffix must follow
    // the stamp. With any other name the copy would open without its last change.
    EXPECT_EQ(ReadBytes(broken + "-wal"), walBytes);
    EXPECT_TRUE(fs::exists(broken + "-shm"));

    // The player's copy still opens as the database it was.
    const RawConnection copy(broken);
    // Stays 0 if the query fails or finds no row, so 42 can only come from the row that was in the
    // moved log.
    int points = 0;
    sqlite3_exec(
        copy.db, "SELECT points FROM scores",
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::atoi(values[0]);
            // Any other result would make sqlite3_exec stop with an error.
            return 0;
        },
        &points, nullptr);
    EXPECT_EQ(points, 42);
    EXPECT_EQ(Open()->GetInt("Lamps"), 1);
}

TEST_F(PreferencesFileTest, ABrokenFileNeverReplacesOneSetAsideBefore) {
    WriteBytes(file_, Garbage("first "));
    Open();
    WriteBytes(file_, Garbage("second "));
    Open();
    // The clock stands still, so both files get the same stamp. The second takes "-1" after it
    // instead of overwriting the first.
    const std::string broken = file_ + kStampOfFixedNow;
    EXPECT_EQ(ReadBytes(broken), Garbage("first "));
    EXPECT_EQ(ReadBytes(broken + "-1"), Garbage("second "));
}

TEST_F(PreferencesFileTest, AStoreOfANewerVersionIsLeftAsItIsAndNothingOfTheRunIsSaved) {
    MakeFullStore(file_);
    ExecOn(file_, "PRAGMA user_version = 2");
    const std::string original = ReadBytes(file_);
    Logged();

    auto prefs = Open();
    // An empty path marks a store that lives in memory alone.
    EXPECT_EQ(prefs->path(), "");
    EXPECT_THAT(Logged(),
                ElementsAre(AllOf(HasSubstr(file_), HasSubstr("written by a newer version"),
                                  HasSubstr("format version 2"), HasSubstr("nothing of this run"))));
    prefs->SetInt("Lamps", 3);
    prefs.reset();
    // Equal bytes also show that opening the file to read its version wrote nothing to it.
    EXPECT_EQ(ReadBytes(file_), original);
    EXPECT_THAT(BrokenFiles(), IsEmpty());
}

// ---- One running copy per store ----

TEST_F(PreferencesFileTest, ASecondCopyOnTheStorePlaysWithoutSavingAndLeavesTheFirstCopysValues) {
    auto first = Open();
    first->SetInt("Money", 300);
    // Discards earlier lines, so the next check sees only what the second store logs.
    Logged();

    auto second = Open();
    EXPECT_EQ(second->path(), "");
    EXPECT_THAT(Logged(), ElementsAre(AllOf(HasSubstr(file_), HasSubstr("in use by another running copy"),
                                            HasSubstr("nothing of this run will be saved"))));
    // Each plays on: the second copy's rewarded advert is its own, the first copy's lamps are saved.
    second->SetInt("Money", second->GetInt("Money") + 150);
    first->SetInt("Lamps", 1);
    second.reset();
    first.reset();

    auto reopened = Open();
    EXPECT_EQ(reopened->path(), file_);
    // Still the first copy's 300: the 150 added in the second copy went with its memory.
    EXPECT_EQ(reopened->GetInt("Money"), 300);
    EXPECT_EQ(reopened->GetInt("Lamps"), 1);
    EXPECT_THAT(BrokenFiles(), IsEmpty());
}

TEST_F(PreferencesFileTest, NoOtherProgramWritesTheStoreWhileItIsOpen) {
    auto prefs = Open();
    prefs->SetInt("Money", 300);
    const RawConnection other(file_);
    // The open store holds the file locked. This connection has no waiting time set, so it fails
    // at once instead of pausing for the lock.
    EXPECT_NE(other.Exec("UPDATE prefs SET value = 0"), SQLITE_OK);
    prefs.reset();
    EXPECT_EQ(Open()->GetInt("Money"), 300);
}

// ---- Batches ----

// Five changes of one event, as a game over makes them; every game beats the one before.
void RecordAGame(Preferences& prefs) {
    // The batch lasts until this variable goes out of scope. An unnamed temporary would end at
    // once and leave five separate writes.
    const Preferences::Batch together(prefs);
    // One more than the games so far, so each of the five sets changes its value and needs a
    // statement. The tests below rely on five per game, since a set that changes nothing writes
    // nothing. The second game gives MaxLines 20 and highScore 2000.
    const int games = prefs.GetInt("numberOfGames") + 1;
    prefs.SetFloat("timeSpent", prefs.GetFloat("timeSpent") + 60.5f);
    prefs.SetInt("MaxLines", 10 * games);
    prefs.SetInt("MaxLevel", games);
    prefs.SetInt("highScore", 1000 * games);
    prefs.SetInt("numberOfGames", games);
}

// Absent keys read as 0, so zero games also describes an empty store. 60.5 and its small multiples
// are exact in a float, which allows the plain comparison.
void ExpectGames(const Preferences& prefs, int games) {
    EXPECT_EQ(prefs.GetInt("numberOfGames"), games);
    EXPECT_EQ(prefs.GetFloat("timeSpent"), 60.5f * static_cast<float>(games));
    EXPECT_EQ(prefs.GetInt("MaxLines"), 10 * games);
    EXPECT_EQ(prefs.GetInt("MaxLevel"), games);
    EXPECT_EQ(prefs.GetInt("highScore"), 1000 * games);
}

using PreferencesBatchDeathTest = PreferencesFileTest;

TEST_F(PreferencesBatchDeathTest, AKillBetweenTheStatementsOfABatchLeavesNoneOfIt) {
    // The first game's five statements, then the second game's: a kill after each of them.
    for (int statement = 1; statement <= 10; ++statement) {
        SCOPED_TRACE("killed after statement " + std::to_string(statement));
        // Each round needs a new store, or the games of the round before would be counted too.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The child exits normally if no kill comes, and that fails the check for SIGKILL.
        EXPECT_EXIT(
            {
                auto prefs = Open();
                prefs->InjectFaults([statement](int n) {
                    return n == statement ? Preferences::Fault::KillAfter : Preferences::Fault::None;
                });
                RecordAGame(*prefs);
                RecordAGame(*prefs);
                std::exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        auto prefs = Open();
        // A store in memory would be empty and could pass for zero games, so the path is checked
        // first.
        ASSERT_EQ(prefs->path(), file_);
        // Statement 5 is the last of the first game, but the kill comes before the commit, so
        // nothing of that game is left. From 6 to 10 the first game is committed and the second is
        // lost whole.
        ExpectGames(*prefs, statement <= 5 ? 0 : 1);
    }
}

TEST_F(PreferencesFileTest, ABatchThatCannotBeWrittenStaysWholeInMemoryAndIsSavedWhole) {
    {
        auto prefs = Open();
        RecordAGame(*prefs);
        // The second game's third statement fails, and every one after it.
        prefs->InjectFaults(
            [](int n) { return n >= 8 ? Preferences::Fault::Fail : Preferences::Fault::None; });
        // The first game used statements 1 to 5, so this one fails at 8. Statements 6 and 7 had
        // worked and must be undone in the file.
        RecordAGame(*prefs);
        ExpectGames(*prefs, 2);
        EXPECT_THAT(Logged(), ElementsAre(HasSubstr("cannot save the changes made together")));
    }
    // Drops whatever the closing store logged about its unsaved changes.
    Logged();
    auto prefs = Open();
    ExpectGames(*prefs, 1);

    // Only the second statement fails, and only once: the batch as a whole is held back, then the
    // checkpoint writes it.
    prefs->InjectFaults([](int n) { return n == 2 ? Preferences::Fault::Fail : Preferences::Fault::None; });
    RecordAGame(*prefs);
    prefs->Checkpoint();
    prefs.reset();
    ExpectGames(*Open(), 2);
}

TEST_F(PreferencesBatchDeathTest, AFailedBatchReachesTheFileWithTheNextSetNeverApartFromIt) {
    // Statement 1 sets Money to 1000, the batch is 2 and 3, and 3 fails, so the batch stays in
    // memory. The next set must take it along. Written alone, it would leave 1100 coins in the
    // file and no lamp: the price paid and nothing bought.
    EXPECT_EXIT(
        {
            auto prefs = Open();
            prefs->SetInt("Money", 1000);
            prefs->InjectFaults(
                [](int n) { return n == 3 ? Preferences::Fault::Fail : Preferences::Fault::None; });
            {
                // A purchase of one lamp at 50 coins whose second statement fails...
                const Preferences::Batch together(*prefs);
                prefs->SetInt("Money", 950);
                prefs->SetInt("Lamps", 1);
            }
            // ...then a rewarded advert, whose set works, and the process dies.
            prefs->SetInt("Money", prefs->GetInt("Money") + 150);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    auto prefs = Open();
    // 1000 less 50 for the lamp, plus 150 for the advert.
    EXPECT_EQ(prefs->GetInt("Money"), 1100);
    EXPECT_EQ(prefs->GetInt("Lamps"), 1);
}

TEST_F(PreferencesFileTest, ABatchInsideABatchIsWrittenWithTheOuterOne) {
    auto prefs = Open();
    int written = 0;
    // Lets every statement through and notes the number of the latest one, which shows when
    // writing takes place.
    prefs->InjectFaults([&written](int n) {
        written = n;
        return Preferences::Fault::None;
    });
    {
        const Preferences::Batch outer(*prefs);
        prefs->SetInt("Money", 100);
        RecordAGame(*prefs);
        EXPECT_EQ(written, 0) << "the inner batch ended inside the outer one";
        prefs->SetString("Sound", "Off");
    }
    // One statement for the first Money, five for the game and one for Sound, all made when the
    // outer batch ended.
    EXPECT_EQ(written, 7);
    prefs.reset();
    auto reopened = Open();
    ExpectGames(*reopened, 1);
    EXPECT_EQ(reopened->GetInt("Money"), 100);
}

TEST_F(PreferencesFileTest, APlaceWhereNoFileCanBeMadeFallsBackToMemory) {
    const fs::path locked = dir_ / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // Permissions do not stop root; nobody can create files in /proc.
    const fs::path unwritable = access(locked.c_str(), W_OK) == 0 ? fs::path("/proc/self") : locked;
    // A directory bearing the name of a store, which cannot be opened as a file.
    fs::create_directory(dir_ / "a folder.db");

    const std::vector<std::string> places = {(dir_ / "no such folder" / "prefs.db").string(),
                                             (unwritable / "prefs.db").string(),
                                             (dir_ / "a folder.db").string()};
    for (const std::string& place : places) {
        SCOPED_TRACE(place);
        auto prefs = Preferences::OpenFile(place);
        EXPECT_EQ(prefs->path(), "");
        prefs->SetInt("Lamps", 2);
        EXPECT_EQ(prefs->GetInt("Lamps"), 2);
        // The message must name the directory, so that a reader of the log can find the place.
        EXPECT_THAT(Logged(), ElementsAre(AllOf(HasSubstr(fs::path(place).parent_path().string()),
                                                HasSubstr("in memory"))));
    }
    // The store does not create missing directories on its own.
    EXPECT_FALSE(fs::exists(dir_ / "no such folder"));
    // Gives the permissions back before TearDown removes the tree.
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(PreferencesFileTest, AWorldsStoreIsInMemoryUntilOneIsSet) {
    engine::World world;
    Preferences& first = world.prefs();
    EXPECT_EQ(first.path(), "");
    first.SetInt("Money", 1);
    // A second call must return the same store, or values set through the first would be lost.
    EXPECT_EQ(&world.prefs(), &first);

    // The world takes over ownership of the store. The reference first belongs to the previous one
    // and is not used from here on.
    world.SetPrefs(Open());
    EXPECT_EQ(world.prefs().path(), file_);
    world.prefs().SetInt("Lamps", 2);
    world.SetPrefs(nullptr);
    EXPECT_FALSE(fs::exists(file_ + "-wal")) << "setting none closes the file";

    EXPECT_EQ(world.prefs().path(), "");
    // The world is back to an empty store in memory; nothing is carried over from the file.
    EXPECT_FALSE(world.prefs().HasKey("Lamps"));
    world.SetPrefs(nullptr);
    // The value set through the world did reach the file, and the world has let go of it, so it
    // can be opened again.
    EXPECT_EQ(Open()->GetInt("Lamps"), 2);
}

} // namespace
} // namespace engine
