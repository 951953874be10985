// Runs a program of the build as a user would from a terminal, under the limits a test
// asks for (a file-size limit, an ordinary user's rights, a time limit), and collects what
// it writes to its standard output and error.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace morva::pruebas {

struct Limites {
    int64_t tamanoMaximoArchivo = -1;  // bytes (RLIMIT_FSIZE); -1 for none
    // Run as the user "nobody" when the tests run as root, so that file rights count.
    bool sinPrivilegios = false;
    int segundos = 60;  // killed after this, and reported as hung
};

struct Ejecucion {
    int estado = -1;       // exit status, or -1 when it did not exit normally
    int senal = 0;         // the signal that ended it, if any
    bool colgado = false;  // still running at the time limit
    std::string salida;    // standard output and error together
};

inline Ejecucion Ejecutar(const std::vector<std::string>& argumentos, const Limites& limites = {}) {
    Ejecucion r;
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) return r;
    const pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        ::dup2(tubo[1], 1);
        ::dup2(tubo[1], 2);
        ::signal(SIGXFSZ, SIG_DFL);
        if (limites.tamanoMaximoArchivo >= 0) {
            const rlim_t n = rlim_t(limites.tamanoMaximoArchivo);
            const rlimit lim{n, n};
            ::setrlimit(RLIMIT_FSIZE, &lim);
        }
        if (limites.sinPrivilegios && ::geteuid() == 0) {
            const gid_t grupo = 65534;
            if (::setgroups(1, &grupo) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(126);
        }
        std::vector<char*> argv;
        for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(limites.segundos);
    for (;;) {
        const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(
            limite - std::chrono::steady_clock::now());
        if (resto.count() <= 0) {
            r.colgado = true;
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd p{tubo[0], POLLIN, 0};
        if (::poll(&p, 1, int(resto.count())) <= 0) continue;
        char buf[4096];
        const ssize_t n = ::read(tubo[0], buf, sizeof buf);
        if (n <= 0) break;
        r.salida.append(buf, size_t(n));
    }
    ::close(tubo[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    if (WIFEXITED(st)) r.estado = WEXITSTATUS(st);
    if (WIFSIGNALED(st)) r.senal = WTERMSIG(st);
    return r;
}

}  // namespace morva::pruebas
