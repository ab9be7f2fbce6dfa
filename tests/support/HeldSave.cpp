#include "support/HeldSave.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "FileManager.h"

namespace tw::test {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// In the child: tells the parent once it is about to replace the file,
// then waits for a byte from it.
class HoldBeforeReplacing : public SaveSteps {
public:
    HoldBeforeReplacing(std::string file, int toParent, int fromParent)
        : file_(std::move(file)), toParent_(toParent), fromParent_(fromParent) {}
    void WaitingForTurn(const char*) override {}
    void BeforeReplacing(const char* file) override {
        if (done_ || !EndsWith(file, file_)) return;
        done_ = true;
        const char held = 'H';
        [[maybe_unused]] ssize_t n = write(toParent_, &held, 1);
        char go = 0;
        n = read(fromParent_, &go, 1);
    }

private:
    std::string file_;
    int toParent_;
    int fromParent_;
    bool done_ = false;
};

// In this process: releases the held save when this one waits for the
// turn; notes a replacement reached while the other is still held.
class BesideHeldSteps : public SaveSteps {
public:
    BesideHeldSteps(HeldSave& held, std::string file, BesideHeld& outcome)
        : held_(held), file_(std::move(file)), outcome_(outcome) {}
    void WaitingForTurn(const char*) override {
        outcome_.waited = true;
        held_.Release();
    }
    void BeforeReplacing(const char* file) override {
        if (!EndsWith(file, file_) || released_) return;
        released_ = true;
        if (!outcome_.waited) {
            outcome_.reachedWhileHeld = true;
            // The other save goes first, as it would have had it not been
            // held: what this one replaces then shows what was lost.
            held_.Wait();
        }
    }

private:
    HeldSave& held_;
    std::string file_;
    BesideHeld& outcome_;
    bool released_ = false;
};

}  // namespace

HeldSave::HeldSave(const std::string& file, const std::function<bool()>& save) {
    int up[2], down[2];
    if (pipe(up) != 0) return;
    if (pipe(down) != 0) {
        close(up[0]);
        close(up[1]);
        return;
    }
    fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        close(up[0]);
        close(down[1]);
        HoldBeforeReplacing steps(file, up[1], down[0]);
        SaveSteps::Install(&steps);
        const bool saved = save();
        SaveSteps::Install(nullptr);
        fflush(nullptr);
        _exit(saved ? 0 : 1);
    }
    close(up[1]);
    close(down[0]);
    toChild_ = down[1];
    if (pid_ > 0) {
        char held = 0;
        held_ = read(up[0], &held, 1) == 1 && held == 'H';
    }
    close(up[0]);
}

HeldSave::~HeldSave() {
    Wait();
}

void HeldSave::Release() {
    if (released_) return;
    released_ = true;
    if (toChild_ >= 0) {
        const char go = 'G';
        [[maybe_unused]] const ssize_t n = write(toChild_, &go, 1);
        close(toChild_);
        toChild_ = -1;
    }
}

int HeldSave::Wait() {
    Release();
    if (pid_ > 0) {
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status)) status_ = WEXITSTATUS(status);
        pid_ = -1;
    }
    return status_;
}

BesideHeld SaveBesideHeld(HeldSave& held, const std::string& file,
                          const std::function<void()>& save) {
    BesideHeld outcome;
    BesideHeldSteps steps(held, file, outcome);
    SaveSteps::Install(&steps);
    save();
    SaveSteps::Install(nullptr);
    held.Wait();
    return outcome;
}

}  // namespace tw::test
