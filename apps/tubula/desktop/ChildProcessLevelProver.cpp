#include "apps/tubula/desktop/ChildProcessLevelProver.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tubula {

ChildProcessLevelProver::ChildProcessLevelProver(std::string program, std::string contentDir)
    : _program(std::move(program)), _contentDir(std::move(contentDir)) {}

ChildProcessLevelProver::~ChildProcessLevelProver() { Cancel(); }

void ChildProcessLevelProver::Start(const std::string& levelText) {
    Cancel();
    _progress.Reset();
    char path[] = "/tmp/tubula-proof-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        _progress.Lost("no room for the level's file");
        return;
    }
    close(fd);
    _levelFile = path;
    std::ofstream(_levelFile, std::ios::binary) << levelText;
    Spawn("--prove-level", _levelFile);
}

void ChildProcessLevelProver::StartDaily(const std::string& date) {
    Cancel();
    _progress.Reset();
    Spawn("--daily-level", date);
}

void ChildProcessLevelProver::Spawn(const char* mode, const std::string& argument) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        _progress.Lost("the prover could not be started");
        return;
    }
    std::string arg = argument;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        // The program and its arguments are our own: no shell, no outside text in them.
        std::vector<char*> argv = {_program.data(), const_cast<char*>(mode), arg.data(),
                                   const_cast<char*>("--content"), _contentDir.data(), nullptr};
        execv(_program.c_str(), argv.data());
        _exit(3);
    }
    close(pipeFds[1]);
    if (child < 0) {
        close(pipeFds[0]);
        _progress.Lost("the prover could not be started");
        return;
    }
    _child = child;
    _output = pipeFds[0];
    fcntl(_output, F_SETFL, fcntl(_output, F_GETFL) | O_NONBLOCK);
}

void ChildProcessLevelProver::Drain() {
    if (_output < 0) return;
    char buffer[512];
    for (;;) {
        const ssize_t n = read(_output, buffer, sizeof buffer);
        if (n > 0) {
            _pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = _pending.find('\n')) != std::string::npos;) {
                _progress.Feed(_pending.substr(0, end));
                _pending.erase(0, end + 1);
            }
            continue;
        }
        if (n == 0) {  // the child closed its end: it has finished
            close(_output);
            _output = -1;
            Reap();
        }
        return;  // n < 0: nothing more for now (EAGAIN) or a read fault; the next poll retries
    }
}

void ChildProcessLevelProver::Reap() {
    if (_child < 0) return;
    int status = 0;
    waitpid(_child, &status, 0);
    _child = -1;
    _progress.Lost("the prover stopped without an answer");
    if (!_levelFile.empty()) std::remove(_levelFile.c_str());
    _levelFile.clear();
}

LevelProver::Progress ChildProcessLevelProver::Poll() {
    Drain();
    return _progress.Progress();
}

void ChildProcessLevelProver::Cancel() {
    if (_child > 0) kill(_child, SIGKILL);
    if (_output >= 0) close(_output);
    _output = -1;
    Reap();
    _pending.clear();
    _progress = {};
}

}  // namespace tubula
