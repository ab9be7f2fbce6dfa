// sampleshard DIR: the sample shard for the installation in DIR.  It
// listens on three free ports of 127.0.0.1 (the login server, the game
// server and the message service), writes the login server's and the
// message service's into DIR/"login.cfg", logs every client message to
// DIR/"sampleshard.log" (one line each, once it is answered) and runs
// until it is sent SIGTERM, SIGINT or SIGHUP; then it logs what its
// clients sent before they left.  When it is ready it prints one line,
// "sampleshard: login server on 127.0.0.1:PORT", on standard output.
//
// Between two messages it sleeps: its servers' threads wait in poll on
// their sockets, and this thread waits on the signals that end it and on
// the shard's word that something came in to log.  It keeps no timers.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "SampleShard.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // The signals that end the shard are blocked before any thread starts,
    // so that every thread inherits the mask and they arrive only here.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    const int signals = signalfd(-1, &stops, SFD_CLOEXEC);
    if (signals == -1) {
        perror("sampleshard: signalfd");
        return 1;
    }

    const std::string logPath = dir + "/sampleshard.log";
    FILE* log = fopen(logPath.c_str(), "w");
    if (!log) {
        fprintf(stderr, "sampleshard: cannot write '%s'\n", logPath.c_str());
        return 1;
    }
    sampleshard::SampleShard shard;
    tw::test::WriteLoginCfg(dir, shard.loginPort());
    // The message service's endpoint, beside the login server.
    if (FILE* cfg = fopen((dir + "/login.cfg").c_str(), "a")) {
        fprintf(cfg, "UserCentral=127.0.0.1,%u\n", static_cast<unsigned>(shard.mailPort()));
        fclose(cfg);
    }
    printf("sampleshard: login server on 127.0.0.1:%u\n", static_cast<unsigned>(shard.loginPort()));
    fflush(stdout);

    pollfd waits[2] = {{signals, POLLIN, 0}, {shard.ReceivedFd(), POLLIN, 0}};
    for (;;) {
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            perror("sampleshard: poll");
            break;
        }
        if (waits[1].revents & POLLIN) shard.LogNewMessages(log);
        if (waits[0].revents & POLLIN) break;
    }
    // The client's last messages (its logout) may still be on their way
    // when run.sh stops the shard right after the client ended.  A client
    // still playing does not hold the stop up for long.
    constexpr int kSettleMs = 2000;
    shard.Settle(kSettleMs);
    shard.LogNewMessages(log);
    fclose(log);
    close(signals);
    return 0;
}
