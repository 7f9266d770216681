#pragma once
// Runs the lampfall executable (LAMPFALL_EXE) as a player's machine would, without a shell, its
// output captured through files.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace lampfall_test {

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program with these arguments (no shell), its output captured through files; `dataHome`
// stands in for the user's data folder (SDL finds its pref path under XDG_DATA_HOME), and the
// variables named in `unset` are left out of its environment.
inline ProgramRun Lampfall(std::vector<std::string> args, const std::string& dataHome = {},
                    const std::vector<std::string>& unset = {}) {
    const auto dir = std::filesystem::path(testing::TempDir()) /
                     ("lampfall-run-" + std::to_string(getpid()) + "-" +
                      testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    const auto outPath = dir / "out.txt", errPath = dir / "err.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    args.insert(args.begin(), LAMPFALL_EXE);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    const auto named = [](std::string_view variable, const std::string& name) {
        return variable.starts_with(name + "=");
    };
    for (char** v = environ; *v; ++v) {
        const bool dropped =
            (!dataHome.empty() && named(*v, "XDG_DATA_HOME")) ||
            std::any_of(unset.begin(), unset.end(), [&](const std::string& name) { return named(*v, name); });
        if (!dropped) variables.emplace_back(*v);
    }
    if (!dataHome.empty()) variables.push_back("XDG_DATA_HOME=" + dataHome);
    std::vector<char*> envp;
    for (auto& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    ProgramRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, LAMPFALL_EXE, &files, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&files);
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
}

} // namespace lampfall_test
