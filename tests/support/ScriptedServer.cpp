/*
 * Runs a scripted server loop on a thread of its own, which the constructor starts and the
 * destructor stops and joins. Run (one connection at a time) and ServeEveryConnection (every
 * connection) each read seeds and messages without blocking, send the OnConnect greeting once a
 * seed arrives, and pass each message to Handle, which records it, applies the rule for its id and
 * counts it as answered. The test's thread reaches the shared state only under mutex_ and waits on
 * changed_, which each step notifies. SetSettled stores what a pass found together with the
 * activity count at its start, and WaitUntilSettled trusts it only while that count is unchanged.
 */
#include "support/ScriptedServer.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <utility>

namespace tw::test {

ScriptedServer::ScriptedServer(Mode mode, Serving serving) : mode_(mode), serving_(serving) {
    // thread_ is the last member declared, so every member the loop uses is constructed before the
    // thread starts.
    thread_ = std::thread([this] {
        if (serving_ == kEveryConnection)
            ServeEveryConnection();
        else
            Run();
    });
}

ScriptedServer::~ScriptedServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    // Wake rouses a loop asleep in WaitForActivity so that it sees stop_; the join comes before
    // any member the loop uses is destroyed.
    server_.Wake();
    thread_.join();
}

void ScriptedServer::On(M_BYTE id, std::vector<Bytes> answer) {
    // The fixed answer is sent whatever the received message holds.
    On(id, [answer](const Bytes&) { return answer; });
}

void ScriptedServer::On(M_BYTE id, Answer answer) {
    OnFrom(id, [answer = std::move(answer)](int, const Bytes& received) {
        // An empty Answer makes a rule that sends nothing, but the message is still counted as
        // answered.
        return answer ? answer(received) : std::vector<Bytes>();
    });
}

void ScriptedServer::OnFrom(M_BYTE id, ConnectionAnswer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    // rules_[id] creates the rule when absent and keeps its close flag, so On and CloseAfter
    // combine in either order.
    rules_[id].answer = std::move(answer);
}

void ScriptedServer::CloseAfter(M_BYTE id, bool close) {
    std::lock_guard<std::mutex> lock(mutex_);
    rules_[id].close = close;
}

void ScriptedServer::OnAnswered(std::function<void()> answered) {
    std::lock_guard<std::mutex> lock(mutex_);
    onAnswered_ = std::move(answered);
}

void ScriptedServer::OnConnect(std::vector<Bytes> messages) {
    std::lock_guard<std::mutex> lock(mutex_);
    onConnect_ = std::move(messages);
}

bool ScriptedServer::Send(const Bytes& message) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (holding_) {
            held_.push_back(message);
            // A held message reports success without anything being sent.
            return true;
        }
    }
    return server_.SendMessage(message);
}

void ScriptedServer::Hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    holding_ = true;
}

bool ScriptedServer::SendHeld() {
    std::vector<Bytes> held;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        holding_ = false;
        held.swap(held_);
    }
    // With nothing held, nothing is sent and the result is true; otherwise all held messages go
    // out in one call, outside the lock.
    return held.empty() || server_.SendMessages(held);
}

void ScriptedServer::Close() {
    server_.CloseConnection();
}

void ScriptedServer::Run() {
    int handled = 0;  // connections whose seed was read
    // Becomes false once the rules close the connection being read, and stays false until a newer
    // connection's seed arrives.
    bool reading = false;
    for (;;) {
        // Whatever comes after this look wakes the wait below: the script
        // sleeps until the client (or the destructor) does something.
        const size_t seen = server_.Activity();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) return;
        }
        // Looked at before the bytes: all that came before a close is read
        // below, and a connection closed with nothing left to read is done.
        const bool closed = handled == 0 || !reading || server_.ClosedByClient(handled - 1);
        // A new connection replaces the one being read: the client talks to
        // one server connection at a time.
        if (server_.ConnectionCount() > handled) {
            // Taken before the seed is read, so a client that left before its seed was complete
            // lets the pass count as settled.
            const bool gone = server_.ClosedByClient(handled);
            M_DWORD seed = 0;
            // A timeout of 0 makes this a non-blocking look; an incomplete seed means sleeping
            // until more activity.
            if (!server_.ReadSeed(&seed, 0)) {
                SetSettled(gone, seen);
                server_.WaitForActivity(seen);
                continue;
            }
            ++handled;
            reading = true;
            // Only the connection just taken on switches to the game stream.
            if (mode_ == kGame) server_.SetGameMode(true);
            std::vector<Bytes> greeting;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                seeds_.push_back(seed);
                connections_ = handled;
                greeting = onConnect_;
            }
            changed_.notify_all();
            for (const Bytes& m : greeting) server_.SendMessage(m);
            // Starting over takes any still newer connection first, before messages are read.
            continue;
        }
        Bytes message;
        if (!reading || !server_.ReadMessage(&message, 0)) {
            SetSettled(closed, seen);
            server_.WaitForActivity(seen);
            continue;
        }
        // A closed connection is not read again until a newer one arrives.
        if (Handle(handled - 1, message)) reading = false;
    }
}

void ScriptedServer::ServeEveryConnection() {
    // Whether each connection's seed was read, and whether it is still
    // read (its rules may have closed it).
    std::vector<bool> seeded, reading;
    for (;;) {
        // As in Run: whatever comes after this look wakes the wait below.
        const size_t seen = server_.Activity();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) return;
        }
        const int count = server_.ConnectionCount();
        // New connections start unseeded and unread; earlier flags keep their values.
        seeded.resize(static_cast<size_t>(count), false);
        reading.resize(static_cast<size_t>(count), false);
        // As in Run, looked at before the bytes.
        bool allClosed = true;
        // The scan stops at the first connection still open.
        for (int c = 0; c < count && allClosed; ++c) {
            const size_t at = static_cast<size_t>(c);
            // A connection counts as closed when the rules closed it after its seed, or when its
            // client closed it. Example: seeded, still read and open on the client's side gives
            // false.
            allClosed = (seeded[at] && !reading[at]) || server_.ClosedByClient(c);
        }
        bool progressed = false;
        for (int c = 0; c < count; ++c) {
            const size_t at = static_cast<size_t>(c);
            if (!seeded[at]) {
                M_DWORD seed = 0;
                // An incomplete seed skips this connection's messages for this pass.
                if (!server_.ReadSeed(c, &seed, 0)) continue;
                seeded[at] = reading[at] = true;
                progressed = true;
                if (mode_ == kGame) server_.SetGameMode(c, true);
                std::vector<Bytes> greeting;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    seeds_.push_back(seed);
                    ++connections_;
                    greeting = onConnect_;
                }
                changed_.notify_all();
                if (!greeting.empty()) server_.SendMessages(c, greeting);
            }
            Bytes message;
            // Drains every complete message of this connection in one pass.
            while (reading[at] && server_.ReadMessage(c, &message, 0)) {
                progressed = true;
                if (Handle(c, message)) reading[at] = false;
            }
        }
        SetSettled(!progressed && allClosed, seen);
        // After progress the loop looks again at once, because more may have come meanwhile.
        if (!progressed) server_.WaitForActivity(seen);
    }
}

bool ScriptedServer::Handle(int connection, const Bytes& message) {
    Rule rule;
    bool hasRule = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(message);
        auto it = rules_.find(message[0]);
        if (it != rules_.end()) {
            rule = it->second;
            hasRule = true;
        }
    }
    changed_.notify_all();
    const bool every = serving_ == kEveryConnection;
    // The rule is copied and called outside the lock, so an answer may itself call On or
    // CloseAfter without blocking on mutex_.
    if (hasRule && rule.answer) {
        const std::vector<Bytes> answers = rule.answer(connection, message);
        // Serving every connection sends a batch on the message's own connection; otherwise the
        // answers go one by one on the newest connection.
        if (every) {
            if (!answers.empty()) server_.SendMessages(connection, answers);
        } else {
            for (const Bytes& m : answers) server_.SendMessage(m);
        }
    }
    const bool close = hasRule && rule.close;
    if (close) {
        if (every)
            server_.CloseConnection(connection);
        else
            server_.CloseConnection();
    }
    std::function<void()> answered;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counted only after the answers and the close, so Answered never includes a message whose
        // answer has yet to go out.
        ++answered_;
        answered = onAnswered_;
    }
    changed_.notify_all();
    // Called outside the lock, so the callback may use the server's methods.
    if (answered) answered();
    return close;
}

void ScriptedServer::SetSettled(bool settled, size_t seen) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        settled_ = settled;
        settledSeen_ = seen;
    }
    changed_.notify_all();
}

bool ScriptedServer::WaitUntilSettled(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A client that connected, sent and left just now may not be the
    // server's yet.
    if (!server_.TakeInPending(timeoutMs)) return false;
    // What a pass found holds while nothing has happened since it began: a
    // connection or bytes that came later wait for the next pass.
    std::unique_lock<std::mutex> lock(mutex_);
    // Example: a pass that began at activity 7 finds everything closed; a message that then raises
    // the activity to 8 keeps this waiting until a later pass records 8.
    return changed_.wait_until(lock, end,
                               [&] { return settled_ && server_.Activity() == settledSeen_; });
}

// The caller holds mutex_. nth counts from 0, so nth 1 returns the second message with that id.
bool ScriptedServer::Find(M_BYTE id, size_t nth, Bytes* message) {
    size_t seen = 0;
    for (const Bytes& m : received_) {
        if (m.empty() || m[0] != id) continue;
        if (seen++ == nth) {
            if (message) *message = m;
            return true;
        }
    }
    return false;
}

bool ScriptedServer::WaitFor(M_BYTE id, Bytes* message, int timeoutMs, size_t nth) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Handle's notifications wake this check after each message is recorded.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return Find(id, nth, message); });
}

bool ScriptedServer::WaitForPolling(M_BYTE id, Bytes* message, int timeoutMs, size_t nth) {
    return PollUntil(
        [&] {
            // The lock is held only for each check, so the script's thread can record messages
            // between the polls.
            std::lock_guard<std::mutex> lock(mutex_);
            return Find(id, nth, message);
        },
        timeoutMs);
}

std::vector<Bytes> ScriptedServer::Received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::vector<Bytes> ScriptedServer::Answered() {
    std::lock_guard<std::mutex> lock(mutex_);
    // received_ grows in the same order as answered_, so the first answered_ messages are exactly
    // the answered ones.
    return std::vector<Bytes>(received_.begin(),
                              received_.begin() + static_cast<std::ptrdiff_t>(answered_));
}

std::vector<M_DWORD> ScriptedServer::Seeds() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seeds_;
}

int ScriptedServer::Connections() {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

void WriteLoginCfg(const std::string& dir, M_WORD port) {
    const std::string path = dir + "/login.cfg";
    // A file that cannot be opened leaves the folder unchanged, with no error reported.
    if (FILE* f = fopen(path.c_str(), "w")) {
        fprintf(f, "LoginServer=127.0.0.1,%u\n", static_cast<unsigned>(port));
        fclose(f);
    }
}

}  // namespace tw::test
