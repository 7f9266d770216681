#pragma once
// The real lampfall program in a process of its own (no shell), for the tests that kill it: its
// standard output comes through a pipe, its standard error goes to a file.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace lampfalltest {

struct ProgramProcess {
    pid_t pid = -1;
    int output = -1; // the read end of its standard output
};

// `LAMPFALL_EXE args...`, with `extraEnvironment` ("NAME=value") added to this process's own.
inline ProgramProcess StartProgram(std::vector<std::string> args, const std::string& errors,
                                   const std::vector<std::string>& extraEnvironment = {}) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    args.insert(args.begin(), LAMPFALL_EXE);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables(extraEnvironment);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    ProgramProcess program;
    if (posix_spawn(&program.pid, LAMPFALL_EXE, &files, nullptr, argv.data(), envp.data()) != 0)
        program.pid = -1;
    posix_spawn_file_actions_destroy(&files);
    close(pipeEnds[1]);
    program.output = pipeEnds[0];
    return program;
}

// Standard output line by line, as the program writes it.
class LineReader {
  public:
    explicit LineReader(int fd) : fd_(fd) {}

    // The next whole line; none once the output has ended.
    std::optional<std::string> Next() {
        for (;;) {
            if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            char chunk[8192];
            const ssize_t got = read(fd_, chunk, sizeof chunk);
            if (got <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

  private:
    int fd_;
    std::string buffer_;
};

// Waits for the program's end; its status as waitpid gives it.
inline int WaitForEnd(ProgramProcess& program) {
    int status = 0;
    waitpid(program.pid, &status, 0);
    close(program.output);
    return status;
}

} // namespace lampfalltest
