#pragma once

// The tables of a simulated wireless gateway (LQT6655): 200 subscribers (a
// contact of 10 characters each), 99 groups of 100 member numbers and 200
// wireless activations (ten fields each).
//
// Words answered (each line without its CR; answers end in CR):
//  "?SN" + nnn    "!SN" + nnn + "-" + the contact, 10 characters + "*"
//  "?SG" + nn     "!SG" + nn + "-" + 100 members of 3 digits joined by "-" + "*"
//  "?WA" + nnn    "!WA" + nnn + "-" + the ten fields joined by "-" + "*":
//                 active (1), call-type digit (1), code (7), message length
//                 (3), recipient number (3), recipient type (2), delay (2),
//                 supervised (1), plan (1), message
//  "!FS", "!FD"   "*", counted
//  "PSN" + nnn + "-" + contact 10 + "*"       (18 characters) stored, "*"
//  "PSG" + nn + "-" + 100 x 3 digits + "*"    stored, "*"
//  "PWA" + nnn + "-" + ten fields + "*"       stored, "*"
// A number outside the table or a frame of another form gets "?99".
// Memory file lines: "sn nnn=contact", "sg nn=m-m-...", "wa nnn=f1-...-f10".

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devsim/DeviceSimulator.h"
#include "devsim/SimFamily.h"

namespace devsim {

class GatewayTables : public MemoryFamily {
  public:
    static constexpr int kSubscribers = 200;
    static constexpr int kGroups = 99;
    static constexpr int kMembers = 100;
    static constexpr int kActivations = 200;

    // How one slot's query is answered: its reply, nothing, "?99", or (for
    // an activation) a line that does not begin "!WA".
    enum class SlotReply { Answer, Silent, Refuse, NotActivation };
    enum class Table { Subscribers, Groups, Activations };

    GatewayTables();

    // Answers on a simulator; the family stays alive with it.
    static std::shared_ptr<GatewayTables> Install(DeviceSimulator& sim);

    // Memory. A contact is kept as its 10 characters; an activation as its
    // ten fields joined by "-" (the message last, "-" in it kept).
    std::string Contact(int n) const;
    void SetContact(int n, const std::string& contact);
    std::vector<int> Members(int group) const;
    void SetMembers(int group, const std::vector<int>& members);
    std::string Activation(int n) const;
    void SetActivation(int n, const std::string& fields);
    // The factory tables: blank contacts, empty groups, activations
    // "0-1-0000000-000-000-01-00-0-0-".
    void Clear();

    // Misbehaviour.
    void SetSlotReply(Table table, int n, SlotReply reply);
    void RefuseFromFrame(int k);  // the k-th write frame and every later one (0: never)
    void SilentFromFrame(int k);  // the k-th write frame and every later one (0: never)

    // What was received: queries, write frames in order, bracket words.
    int Queries() const;
    std::vector<std::string> Frames() const;
    // The bracket words and the write frames, in the order received.
    std::vector<std::string> Transcript() const;
    int FrameStarts() const;
    int FlashWrites() const;

    std::optional<std::string> Handle(const std::string& line);

    std::vector<std::string> MemoryLines() const override;
    bool LoadMemoryLine(const std::string& line) override;
    void LoadSample() override;

    static std::string DefaultActivation();

  private:
    std::string Query(Table table, const std::string& number);
    std::string Store(const std::string& line);
    std::string StoreLocked(const std::string& line);
    SlotReply ReplyOf(Table table, int n) const;

    mutable std::mutex mutex_;
    std::array<std::string, kSubscribers> contacts_;
    std::array<std::array<int, kMembers>, kGroups> groups_{};
    std::array<std::string, kActivations> activations_;
    std::map<std::pair<int, int>, SlotReply> replies_;
    int refuseFrom_ = 0;
    int silentFrom_ = 0;
    int queries_ = 0;
    int frameCount_ = 0;
    std::vector<std::string> frames_;
    std::vector<std::string> transcript_;
    int frameStarts_ = 0;
    int flashWrites_ = 0;
};

// For orbek-devsim: the gateway tables of an LQT6655 with its radio settings
// (tables lines first, then "key=value" settings lines); null for other
// models.
std::shared_ptr<MemoryFamily> InstallGatewayTablesFamily(DeviceSimulator& sim,
                                                         const std::string& model);

}  // namespace devsim
