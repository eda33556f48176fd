/*
 * Byte layouts of the gateway's three record files. Each RecordLayout lists its fields in file
 * order for the codec. A static_assert fails the build if the field widths stop summing to the
 * declared length.
 */
#pragma once

// Files of the wireless gateway in the Subscribers folder: subscribers
// (".sub"), subscriber groups (".sgp") and wireless activations (".swa");
// record n is entry n. The records are packed: several Integers start at
// odd offsets.

#include <array>

#include "data/RecordCodec.h"

// One record per entry number, so a file holds at most 999 entries.
inline constexpr int kGatewayEntries = 999;
// Sizes Members: 999 two-byte numbers take 1998 bytes.
inline constexpr int kGroupMembers = 999;

// 200 bytes: Reserved38 starts after 2+25+1+10 bytes, InUse sits at 78 and Reserved80 at 80.
struct SubscriberRecord {
    int16_t SubscriberNo = 0;
    RecordText<25> Description;
    RecordText<1> Type;
    RecordText<10> ContactDetails;
    RecordText<40> Reserved38;
    RecordBool InUse;
    RecordText<120> Reserved80;
};

template <>
struct RecordLayout<SubscriberRecord> {
    using R = SubscriberRecord;
    static constexpr int kLength = 200;
    static constexpr auto kFields =
        std::make_tuple(&R::SubscriberNo, &R::Description, &R::Type, &R::ContactDetails,
                        &R::Reserved38, &R::InUse, &R::Reserved80);
};
// Adding or resizing a field without changing kLength stops the build here.
static_assert(LayoutLength<SubscriberRecord>() == RecordLayout<SubscriberRecord>::kLength);

// 2 + 25 bytes put Members at offset 27, so every member number starts at an odd offset. The codec
// reads byte by byte, so this needs no alignment.
struct SubscriberGroupRecord {
    int16_t GroupNo = 0;
    RecordText<25> Description;
    std::array<int16_t, kGroupMembers> Members{};  // member 1 first
    RecordText<4> Reserved2025;                    // zero bytes in records the program builds
    RecordText<971> Reserved2029;
};

template <>
struct RecordLayout<SubscriberGroupRecord> {
    using R = SubscriberGroupRecord;
    static constexpr int kLength = 3000;
    static constexpr auto kFields = std::make_tuple(&R::GroupNo, &R::Description, &R::Members,
                                                    &R::Reserved2025, &R::Reserved2029);
};
static_assert(LayoutLength<SubscriberGroupRecord>() ==
              RecordLayout<SubscriberGroupRecord>::kLength);
// The check at offset 2025 (27 + 999 × 2) keeps Members at exactly 999 two-byte entries.
static_assert(FieldOffset<SubscriberGroupRecord>(3) == 2025);

// 300 bytes: Code at 2, CallType at 6, RecipientType at 7, RecipientNo at 8, Supervised at 16,
// Active at 18, Description at 20, Message at 45 and Reserved145 at 145.
struct WirelessActivationRecord {
    int16_t ButtonNo = 0;
    int32_t Code = 0;
    uint8_t CallType = 0;
    uint8_t RecipientType = 0;
    int16_t RecipientNo = 0;
    int16_t RepeatTime = 0;  // always 0
    int16_t ActivationDelay = 0;
    int16_t ActivationPlan = 0;
    RecordBool Supervised;
    RecordBool Active;
    RecordText<25> Description;
    RecordText<100> Message;
    RecordText<155> Reserved145;
};

template <>
struct RecordLayout<WirelessActivationRecord> {
    using R = WirelessActivationRecord;
    static constexpr int kLength = 300;
    static constexpr auto kFields =
        std::make_tuple(&R::ButtonNo, &R::Code, &R::CallType, &R::RecipientType, &R::RecipientNo,
                        &R::RepeatTime, &R::ActivationDelay, &R::ActivationPlan, &R::Supervised,
                        &R::Active, &R::Description, &R::Message, &R::Reserved145);
};
static_assert(LayoutLength<WirelessActivationRecord>() ==
              RecordLayout<WirelessActivationRecord>::kLength);
