#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// A program run to its end: what it printed on its standard output, whether
// it exited with 0, and what it used (its peak resident size among them).
struct ChildRun
{
    std::string printed;
    bool succeeded = false;
    rusage usage{};
};

// Runs argv (argv[0] a path) with the variables set in its environment.
inline ChildRun runToEnd(const std::vector<std::string> &argv,
                         const std::vector<std::pair<std::string, std::string>> &variables = {})
{
    ChildRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        for (const auto &[name, value] : variables)
            setenv(name.c_str(), value.c_str(), 1);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        run.printed.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    wait4(pid, &status, 0, &run.usage);
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}
