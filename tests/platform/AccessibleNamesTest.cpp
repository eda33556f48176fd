// The names a screen reader hears: captions as the user reads them, labels
// by their current text, controls without a caption by their tip or label.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/AccessibleNames.h"

namespace {

using platform::AccessibleCaption;

QString BusName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

TEST(AccessibleCaption, ReadsACaptionAsTheUserSeesIt) {
    const struct {
        const char* caption;
        const char* spoken;
    } cases[] = {
        {"&Save     ", "Save"},
        {"Switc&h", "Switch"},
        {"&Test Tone", "Test Tone"},
        {"Tone && Bell Schedule", "Tone & Bell Schedule"},
        {"Set Date && Time &Now", "Set Date & Time Now"},
        {"Set Date & Time Now", "Set Date & Time Now"},  // a blank is no key
        {"Apply &&", "Apply &"},
        {"Tail &", "Tail &"},
        {"     Apply Alphanumeric Display Settings", "Apply Alphanumeric Display Settings"},
        {"Copy Selected Message to Messages           through           ",
         "Copy Selected Message to Messages through"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessibleCaption(QString::fromLatin1(c.caption)), c.spoken) << c.caption;
}

// Controls are named when first shown: a caption the interface already
// reads right, or an empty label, keeps no fixed name, so the name follows a
// new caption; a padded caption, a fixed name written with access keys and a
// control without a caption are named as they read.
TEST(AccessibleNames, ControlsAreNamedAsTheyRead) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* details = new QPushButton(QStringLiteral("Show Deta&ils"), &form);
    details->setAccessibleName(QStringLiteral("Show Deta&ils"));
    auto* padded = new QPushButton(QStringLiteral("&Close    "), &form);
    auto* frame = new QGroupBox(QStringLiteral("     Apply Display Settings"), &form);
    auto* status = new QLabel(QStringLiteral("Uploading..."), &form);
    status->setAccessibleName(QStringLiteral("Status"));
    auto* empty = new QLabel(&form);
    empty->setAccessibleName(QStringLiteral("Status"));
    auto* copy = new QLabel(QStringLiteral("Copy  Messages     through   "), &form);
    auto* caption = new QLabel(QStringLiteral("Serial &Port:"), &form);
    auto* port = new QLineEdit(&form);
    caption->setBuddy(port);
    auto* clock = new QLineEdit(&form);
    clock->setAccessibleName(QStringLiteral("Last Date && Time Read from Device:"));
    auto* tipped = new QLineEdit(&form);
    tipped->setToolTip(QStringLiteral("Message  "));
    for (QWidget* w : std::initializer_list<QWidget*>{details, padded, frame, status, empty, copy,
                                                      caption, port, clock, tipped})
        layout->addWidget(w);
    form.show();

    EXPECT_EQ(BusName(details), "Show Details");
    details->setText(QStringLiteral("Hide Details"));
    EXPECT_EQ(BusName(details), "Hide Details");
    EXPECT_EQ(BusName(padded), "Close");
    EXPECT_EQ(BusName(frame), "Apply Display Settings");
    EXPECT_EQ(BusName(status), "Uploading...");
    status->setText(QStringLiteral("Done !"));
    EXPECT_EQ(BusName(status), "Done !");
    // A status label that starts empty tells its first status too.
    EXPECT_EQ(BusName(empty), "");
    empty->setText(QStringLiteral("Downloading...1/24"));
    EXPECT_EQ(BusName(empty), "Downloading...1/24");
    EXPECT_EQ(BusName(copy), "Copy Messages through");
    EXPECT_EQ(BusName(caption), "Serial Port:");
    EXPECT_EQ(BusName(port), "Serial Port:");
    EXPECT_EQ(BusName(clock), "Last Date & Time Read from Device:");
    EXPECT_EQ(BusName(tipped), "Message");
}

// A control without a caption, tip or buddy is heard by the label a person
// reads it by: on its row just to its left, or within a line above it; a
// label further away says nothing of it, and the frame it stands in names
// it then.
TEST(AccessibleNames, ACaptionlessControlTakesTheLabelBesideItOrItsFrame) {
    QWidget form;
    form.resize(600, 400);
    // The windows place their controls on a panel inside each frame.
    auto* frame = new QGroupBox(QStringLiteral("Wireless &Settings"), &form);
    frame->setGeometry(0, 0, 600, 400);
    auto* panel = new QWidget(frame);
    panel->setGeometry(5, 20, 590, 375);
    auto label = [panel](const char* text, QRect place) {
        auto* l = new QLabel(QString::fromLatin1(text), panel);
        l->setGeometry(place);
    };
    auto box = [panel](QRect place) {
        auto* b = new QLineEdit(panel);
        b->setGeometry(place);
        return b;
    };
    label("&Frequency:", QRect(10, 30, 80, 20));
    QLineEdit* beside = box(QRect(100, 28, 120, 24));
    label("Far Left:", QRect(10, 70, 80, 20));
    QLineEdit* farRight = box(QRect(400, 68, 120, 24));  // a column away from its label
    label("PL Tone:", QRect(250, 110, 80, 20));
    QLineEdit* below = box(QRect(250, 132, 120, 24));
    label("Command:", QRect(10, 180, 80, 20));
    auto* log = new QPlainTextEdit(panel);  // a tall box well under a label
    log->setGeometry(10, 240, 500, 140);
    form.show();

    EXPECT_EQ(BusName(beside), "Frequency:");
    EXPECT_EQ(BusName(below), "PL Tone:");
    EXPECT_EQ(BusName(farRight), "Wireless Settings");
    EXPECT_EQ(BusName(log), "Wireless Settings");
}

}  // namespace
