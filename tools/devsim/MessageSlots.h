#pragma once

// The message tables of the base stations and the alarm input module, slot
// by slot, as the stations answer them:
//   letter tables  "Z" alarm (3-digit slots), "C" PABX, "K" fast keys,
//                  "F" free texts (2 digits), "W" wireless buttons (3 digits):
//     letter + slot + "?"          -> the slot's cell + "*" CR
//     letter + slot 0 + "?"        -> the table's size ("024", "99") + "*" CR
//     letter + slot + data + "W"   -> stores the cell, "*" CR
//   the system-events station (KR6235):
//     "?UA" + slot (1 digit)       -> "UA" + 2 digits + "=" + 17 characters of
//                                     6 fields joined by "-"
//     "PUA" + 7 fields by "-"      -> stores slot (first field), "*" CR
//     "?WA" + slot (3 digits)      -> "WA" + 3 digits + ":=" + 29 characters
//                                     of 9 fields joined by "-"
//     "PWA" + 10 fields by "-"     -> stores slot (first field), "*" CR
//     "W000?"                      -> the size of the "WA" table
//     "!FS", "!FD"                 -> "*" CR (or left to a family attached
//                                     after this one, which answers them)
// A slot outside 1 to the size, slot 0 included, a line of the wrong length,
// a field that is not digits, or a KR6235 record written outside its
// "!FS" ... "!FD" bracket is refused with "?99" CR. Lines of a table the
// model lacks are left to other families. Per-slot rules make
// a slot silent or refused. Cells are the read form of a slot; the widths are
// this simulator's own, per model and firmware.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devsim/DeviceSimulator.h"
#include "devsim/SimFamily.h"

namespace devsim {

class MessageSlots : public MemoryFamily {
  public:
    // Tables: "Z", "C", "K", "F", "W" and the KR6235's "UA" and "WA".
    struct Table {
        std::string name;
        int slotDigits = 3;
        size_t readWidth = 0;   // cell length
        size_t writeWidth = 0;  // data length of a write
        int size = 0;           // slots 1..size
        std::string blank;      // a factory cell
        std::string sizeQuery;  // the line that asks the size ("Z000?")
    };

    // The tables of a model (none for a model without message tables).
    static std::vector<Table> TablesFor(const ModelProfile& profile);

    // answerBracket: this family acknowledges "!FS" and "!FD"; otherwise it
    // only follows them and leaves the answer to a family attached after it
    // (the station tables, which also bracket their event writes).
    explicit MessageSlots(const ModelProfile& profile, bool answerBracket = true);

    // Attaches to the simulator. The size queries of the profile are answered
    // from here from then on (they are taken out of the profile).
    void Attach(DeviceSimulator& sim, std::shared_ptr<MessageSlots> self);

    bool HasTable(const std::string& table) const;
    int Size(const std::string& table) const;
    void SetSize(const std::string& table, int size);
    // A slot's cell (its read form); nullopt outside the table.
    std::optional<std::string> Slot(const std::string& table, int slot) const;
    // Sets a cell; false for a cell of the wrong width or a slot outside.
    bool SetSlot(const std::string& table, int slot, const std::string& cell);
    std::map<int, std::string> Cells(const std::string& table) const;

    // Per-slot rules for reads and writes of one slot.
    void SetSlotReply(const std::string& table, int slot, ScriptedReply::Kind kind);
    void ClearSlotReplies();

    // Accepted writes in order: table + ":" + 3-digit slot.
    std::vector<std::string> Writes() const;
    // The last accepted write line of a slot without its command: command
    // "Z", "C", "K", "F", "W" (slot digits + data + "W"), "PUA", "PWA" (the
    // fields joined by "-").
    std::optional<std::string> Written(const std::string& command, int slot) const;
    // KR6235 brackets opened and closed so far.
    int BracketsOpened() const;
    int BracketsClosed() const;

    std::optional<std::string> Handle(const std::string& line);

    bool LoadMemoryLine(const std::string& line) override;
    std::vector<std::string> MemoryLines() const override;
    void LoadSample() override;

  private:
    std::optional<std::string> HandleLetter(const std::string& line);
    std::optional<std::string> HandleEvents(const std::string& line);
    std::optional<std::string> SlotRule(const std::string& table, int slot) const;
    const Table* Find(const std::string& table) const;
    Table* Find(const std::string& table);

    mutable std::mutex mutex_;
    std::vector<Table> tables_;
    std::map<std::pair<std::string, int>, std::string> cells_;
    std::map<std::pair<std::string, int>, ScriptedReply::Kind> rules_;
    std::vector<std::string> writes_;
    std::map<std::pair<std::string, int>, std::string> written_;
    bool answerBracket_ = true;
    bool inBracket_ = false;
    int opened_ = 0;
    int closed_ = 0;
};

// Installs the message tables for a model (null for a model without them).
std::shared_ptr<MessageSlots> InstallMessageSlots(DeviceSimulator& sim, const std::string& model,
                                                  bool answerBracket = true);

}  // namespace devsim
