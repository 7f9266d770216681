// Any bytes found where the store file should be: opening must never crash, hang or misread,
// and a store that opened on the file must keep what is set in it.
//
// The first byte picks how the rest is used:
//   0  the whole file, as it is
//   1  patches (2-byte offset, 1-byte value) to a real store of ours, which gets far deeper into
//      the checks than random bytes ever would
//   2  a real store of ours with the rest as its write-ahead log, as a crash may leave one
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <stdlib.h>

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

enum class Mode : std::uint8_t { WholeFile, PatchedStore, WithLog, Count };

const engine::PreferencesSettings kFixedClock{
    .now = [] { return std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50)); }};

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

fs::path StorePath() {
    return Folder() / "prefs.sqlite3";
}

void Require(bool holds) {
    if (!holds) std::abort();
}

Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void EmptyFolder() {
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder()))
        fs::remove_all(entry.path());
}

// A store as the game leaves it: values of every type, folded into the main file.
const Bytes& RealStore() {
    static const Bytes image = [] {
        {
            auto store = engine::Preferences::OpenFile(StorePath().string(), kFixedClock);
            store->SetInt("Money", 450);
            store->SetInt("Lamps", -3);
            store->SetFloat("timeSpent", 12.5f);
            store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
            store->SetString("Sound", "Off");
            store->SetString("long", std::string(3000, 'x'));
        }
        Bytes bytes = ReadAll(StorePath());
        EmptyFolder();
        return bytes;
    }();
    return image;
}

void LayOut(Mode mode, const std::uint8_t* data, std::size_t size) {
    if (mode == Mode::WholeFile) {
        WriteAll(StorePath(), data, size);
        return;
    }
    Bytes file = RealStore();
    if (mode == Mode::PatchedStore) {
        for (std::size_t i = 0; i + 3 <= size; i += 3) {
            const std::size_t offset = (std::size_t{data[i]} << 8 | data[i + 1]) % file.size();
            file[offset] = data[i + 2];
        }
    }
    WriteAll(StorePath(), file.data(), file.size());
    if (mode == Mode::WithLog) WriteAll(StorePath().string() + "-wal", data, size);
}

// Every value reads as its type or as absent; none reads as two types.
void ReadEverything(const engine::Preferences& store) {
    for (const std::string& key : store.Keys()) {
        Require(store.HasKey(key));
        const bool isInt = store.GetInt(key, 7) != 7 || store.GetInt(key, 8) != 8;
        const bool isFloat = !(store.GetFloat(key, 7.0f) == 7.0f) || !(store.GetFloat(key, 8.0f) == 8.0f);
        const bool isString =
            store.GetString(key, "\x01") != "\x01" || store.GetString(key, "\x02") != "\x02";
        Require(int{isInt} + int{isFloat} + int{isString} <= 1);
    }
}

bool SavingFailed(const std::vector<std::string>& log) {
    for (const std::string& line : log)
        if (line.find("cannot save") != std::string::npos ||
            line.find("could not be saved") != std::string::npos)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory where the system offers it: the store syncs its file, and the disk is the bottleneck.
    std::string pattern = fs::is_directory("/dev/shm") ? "/dev/shm/lampfall-prefs-fuzz-XXXXXX"
                                                       : "/tmp/lampfall-prefs-fuzz-XXXXXX";
    Require(mkdtemp(pattern.data()) != nullptr);
    Folder() = pattern.c_str();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Folder(), ignored);
    });
    engine::Log::SetQuiet(true);
    RealStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto mode = static_cast<Mode>(data[0] % static_cast<std::uint8_t>(Mode::Count));
    LayOut(mode, data + 1, size - 1);

    engine::Log::StartCapture();
    bool onFile = false;
    {
        auto store = engine::Preferences::OpenFile(StorePath().string(), kFixedClock);
        Require(store != nullptr);
        ReadEverything(*store);
        onFile = !store->path().empty();
        store->SetInt("fuzz.kept", 1);
        store->SetString("fuzz.text", "kept");
    }
    const bool failed = SavingFailed(engine::Log::TakeCaptured());
    if (onFile && !failed) {
        auto reopened = engine::Preferences::OpenFile(StorePath().string(), kFixedClock);
        Require(!reopened->path().empty());
        Require(reopened->GetInt("fuzz.kept") == 1);
        Require(reopened->GetString("fuzz.text") == "kept");
    }
    engine::Log::TakeCaptured();
    EmptyFolder();
    return 0;
}
