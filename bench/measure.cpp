// measure <timeout seconds> <program> [args...]: runs the program in the current directory
// with standard input and output closed to /dev/null and standard error to stderr.txt, and
// prints "<wall seconds> <peak resident bytes> <exit status>". Started from this small
// process, the child's peak is its own and not that of the interpreter that runs the
// benchmark (the peak a process inherits through fork counts until exec).
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: measure <timeout seconds> <program> [args...]\n");
        return 2;
    }
    unsigned timeout = static_cast<unsigned>(std::atoi(argv[1]));
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        int null_fd = open("/dev/null", O_RDWR);
        int err_fd = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(null_fd, 0);
        dup2(null_fd, 1);
        dup2(err_fd, 2);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    // Without SA_RESTART, so that the alarm interrupts the wait.
    struct sigaction on_alarm {};
    on_alarm.sa_handler = [](int) {};
    sigaction(SIGALRM, &on_alarm, nullptr);
    alarm(timeout);
    int status = 0;
    struct rusage usage {};
    while (wait4(child, &status, 0, &usage) < 0) kill(child, SIGKILL);  // timed out
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%.9f %ld %d\n", seconds, usage.ru_maxrss * 1024L, code);
}
