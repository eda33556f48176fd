/*
 * Tests the administrator password store: the three-digit text encoding, string values read from
 * and written to the registry, and the salted digest kept under the InfoSec value. Each fixture
 * test starts from a fresh program folder with no password and the administrator logged in, so a
 * test can see a save or a failed load log them out. A stored value that is corrupt, foreign or
 * unreadable must count as a set password that no input matches, with one warning, until a new
 * password is saved. Message boxes shown are collected in messages, whose text, icon and button
 * fields the tests compare.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include "core/AdminPassword.h"
#include "core/PasswordDigest.h"
#include "core/RegistryAccess.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "support/ProgramFolderTest.h"

namespace {

const QString kSetup = "Software\\Zorvane\\Orbek\\Setup";
const QString kRequireAdminText =
    "Access to this feature requires administrator privileges.\r\nPlease log in as administrator "
    "using the Settings - Admin Login menu.";

// Reads the raw stored password value without a default, so a missing value comes back as an empty
// string.
QString StoredValue() {
    QString value;
    platform::Registry::Read(kSetup, "InfoSec", value);
    return value;
}

class AdminPasswordTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        LoadAdminPassword();  // a fresh store: no password
        // With no password everybody counts as administrator, so tests start logged in and can
        // check that saving or a failed load clears the flag.
        gAdminLoggedIn = true;
    }
};

// Each character becomes its three-digit decimal code, so "abc" (97, 98, 99) gives "099098097",
// and decoding reads the digits back three at a time.
TEST(DigitForm, EncodeAndDecode) {
    EXPECT_EQ(EncodeText("abc"), "099098097");
    EXPECT_EQ(DecodeText("099098097"), "abc");
    EXPECT_EQ(EncodeText(""), "");
    EXPECT_EQ(DecodeText(""), "");
    // Round trips cover plain ASCII, accented Latin-1 letters and a character outside Latin-1, and
    // ok must come back true for each.
    for (const QString& text :
         {QString("Secret 1"), QString::fromLatin1("\xE9t\xE9"), QString(QChar(0x20AC))}) {
        bool ok = false;
        EXPECT_EQ(DecodeText(EncodeText(text), &ok), text);
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(EncodeText(QString(QChar(0x20AC))), "128");  // single-byte code of the euro sign
    // Non-digits, a length that is not a multiple of three and a code above 255 each give an empty
    // result with ok false.
    for (const char* bad : {"099x98097", "abc", "099256", "09-"}) {
        bool ok = true;
        EXPECT_EQ(DecodeText(bad, &ok), "") << bad;
        EXPECT_FALSE(ok) << bad;
    }
}

TEST_F(AdminPasswordTest, RegistryReadAndWriteStringValues) {
    // A missing value gives back the default passed in, whether the value name or the whole key is
    // missing.
    EXPECT_EQ(RegistryRead(HKEY_LOCAL_MACHINE, kSetup, "Missing", QString()), "");
    EXPECT_EQ(RegistryRead(HKEY_LOCAL_MACHINE, "Software\\None", "Missing", QString("dflt")),
              "dflt");
    RegistryWrite(HKEY_LOCAL_MACHINE, kSetup, "Value", registry::kString, "  ");
    // Writing Value must not touch InfoSec, so the stored password stays empty.
    EXPECT_EQ(StoredValue().isEmpty(), true);  // another value name
    // Without a default argument the blank value reads back as a single space, while passing a
    // default turns it into an empty string on the next line.
    EXPECT_EQ(RegistryRead(HKEY_LOCAL_MACHINE, kSetup, "Value"), " ");
    EXPECT_EQ(RegistryRead(HKEY_LOCAL_MACHINE, kSetup, "Value", QString()), "");
    RegistryWrite(HKEY_LOCAL_MACHINE, gRegistryBase + "Setup", "Value", registry::kString, "text");
    EXPECT_EQ(RegistryRead(HKEY_LOCAL_MACHINE, kSetup, "Value", QString()), "text");
    // A value not written as a string is not returned as text; the default comes back instead.
    RegistryWrite(HKEY_LOCAL_MACHINE, kSetup, "Binary", registry::kBinary, "5");
    EXPECT_EQ(RegistryRead(HKEY_LOCAL_MACHINE, kSetup, "Binary", QString("none")), "none");
}

TEST_F(AdminPasswordTest, DigestIsStoredAndComparedTrimmedAndCaseBlind) {
    // The leading and trailing spaces are trimmed before hashing, which is why the stored digest
    // matches "Secret1" below.
    ASSERT_TRUE(SaveAdminPassword("  Secret1 "));
    const QString stored = StoredValue();
    // The stored form must name its scheme and must not carry the password in plain or three-digit
    // encoded form.
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("Secret1", Qt::CaseInsensitive));
    EXPECT_NE(stored, EncodeText("Secret1"));
    EXPECT_TRUE(AdminPasswordSet());
    EXPECT_FALSE(gAdminLoggedIn);  // a new password logs the administrator out

    // A fresh salt each time: the same password never gives the same value.
    ASSERT_TRUE(SaveAdminPassword("Secret1"));
    EXPECT_NE(StoredValue(), stored);

    // Reloading from the registry must give the same answers as the state left by the save.
    ASSERT_TRUE(LoadAdminPassword());
    EXPECT_TRUE(AdminPasswordSet());
    EXPECT_TRUE(CheckAdminPassword("Secret1"));
    // Comparison ignores surrounding spaces and letter case, but a shorter prefix or an empty
    // entry is refused.
    EXPECT_TRUE(CheckAdminPassword("  sECRET1  "));
    EXPECT_FALSE(CheckAdminPassword("Secret2"));
    EXPECT_FALSE(CheckAdminPassword(""));
    EXPECT_FALSE(CheckAdminPassword("Secret"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(AdminPasswordTest, NoPasswordIsABlankValueOrNone) {
    EXPECT_FALSE(AdminPasswordSet());
    // With no password set, only blank input passes the check.
    EXPECT_TRUE(CheckAdminPassword(""));
    EXPECT_TRUE(CheckAdminPassword("   "));
    EXPECT_FALSE(CheckAdminPassword("x"));

    ASSERT_TRUE(SaveAdminPassword("pw"));
    // A blank password clears the one set before and is stored as a single space, which reloads as
    // no password.
    ASSERT_TRUE(SaveAdminPassword("   "));
    EXPECT_EQ(StoredValue(), " ");
    EXPECT_FALSE(AdminPasswordSet());
    ASSERT_TRUE(LoadAdminPassword());
    EXPECT_FALSE(AdminPasswordSet());
    EXPECT_TRUE(CheckAdminPassword(""));
    EXPECT_TRUE(messages.empty());
}

TEST_F(AdminPasswordTest, UnreadableOrForeignValuesFailClosed) {
    // Values that look almost right are included: a non-hex digest, zero iterations, a digest too
    // short, a different scheme and an old reversible encoding.
    const QString corrupt[] = {
        EncodeText("abc"),  // the old reversible form is not accepted
        "pbkdf2-sha256$100000$00ff$zz",
        "pbkdf2-sha256$0$00ff$" + QString(64, 'a'),
        "pbkdf2-sha256$100000$00ff$abcd",
        "sha1$1$00$00",
        "garbage",
    };
    for (const QString& value : corrupt) {
        // Each round first resets to no password and logs in, so every failed load below has state
        // to change.
        ASSERT_TRUE(platform::Registry::Write(kSetup, "InfoSec", " "));
        ASSERT_TRUE(LoadAdminPassword());
        gAdminLoggedIn = true;  // no password: everybody is administrator
        ASSERT_TRUE(platform::Registry::Write(kSetup, "InfoSec", value));
        messages.clear();
        // A load that cannot use the value returns false, treats the password as set so nothing
        // matches, logs the administrator out and shows one warning.
        EXPECT_FALSE(LoadAdminPassword()) << value.toStdString();
        EXPECT_TRUE(AdminPasswordSet()) << value.toStdString();
        EXPECT_FALSE(gAdminLoggedIn) << value.toStdString();
        EXPECT_FALSE(CheckAdminPassword("abc"));
        EXPECT_FALSE(CheckAdminPassword(""));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, 48);
    }
    // Setting it again in the configuration window mends it.
    ASSERT_TRUE(SaveAdminPassword("abc"));
    EXPECT_TRUE(CheckAdminPassword("ABC"));
    ASSERT_TRUE(LoadAdminPassword());
    EXPECT_TRUE(CheckAdminPassword("ABC"));
}

// A damaged store file or a digest with another work factor fails closed: a
// set password nobody knows, reported once however often the settings are
// read, with the way to recover. No factor from the file is ever used.
TEST_F(AdminPasswordTest, ADamagedStoreOrForeignWorkFactorFailsClosedWithOneMessage) {
    const PasswordDigest made = PasswordDigest::Make("abc");
    // Rebuilds the text of a valid digest with only the iteration count changed, so just the work
    // factor is foreign.
    auto withFactor = [&](int iterations) {
        PasswordDigest d = made;
        d.iterations = iterations;
        return d.ToText();
    };
    QByteArray random(4096, '\0');
    // Bytes run from 1 to 251 and are never zero (i = 0 gives 14, i = 1 gives 152), so this case
    // differs from the all-NUL one.
    for (int i = 0; i < random.size(); ++i) random[i] = char((i * 7919 + 13) % 251 + 1);
    // Each case fills either store (overwriting the whole registry file) or infoSec (written as a
    // normal value); an empty infoSec selects the file case.
    const struct {
        const char* name;
        QByteArray store;  // the whole store file, or
        QString infoSec;   // the value written through the registry
    } cases[] = {
        {"random bytes", random, {}},
        {"NUL bytes", QByteArray(512, '\0'), {}},
        {"factor 1", {}, withFactor(1)},
        {"factor 10,000,000", {}, withFactor(10000000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file and loading gives no password, so the administrator can be logged in
        // before the damage is written.
        QFile::remove(platform::RegistryFile());
        ASSERT_TRUE(LoadAdminPassword());
        gAdminLoggedIn = true;
        if (c.infoSec.isEmpty()) {
            QFile file(platform::RegistryFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.store);
            file.close();
        } else {
            ASSERT_TRUE(platform::Registry::Write(kSetup, "InfoSec", c.infoSec));
        }
        messages.clear();
        // Three loads in a row must still leave only one message, so repeated reads of the
        // settings do not repeat the warning.
        for (int start = 0; start < 3; ++start) EXPECT_FALSE(LoadAdminPassword());
        EXPECT_TRUE(AdminPasswordSet());
        EXPECT_FALSE(gAdminLoggedIn);
        EXPECT_FALSE(CheckAdminPassword("abc"));
        EXPECT_FALSE(CheckAdminPassword(""));
        ASSERT_EQ(messages.size(), 1u);
        // The warning must name the value and the file so the user knows where to recover.
        EXPECT_TRUE(messages[0].text.contains("InfoSec"));
        EXPECT_TRUE(messages[0].text.contains(platform::RegistryFile()));
    }
    QFile::remove(platform::RegistryFile());
    // A save after the file is gone recreates it, and the new file must be readable and writable
    // by its owner only.
    ASSERT_TRUE(SaveAdminPassword("abc"));
    EXPECT_EQ(QFile::permissions(platform::RegistryFile()),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// A folder in the file's place makes the store unreadable and unwritable, which must fail closed
// just like damaged contents.
TEST_F(AdminPasswordTest, StoreThatCannotBeOpenedFailsClosed) {
    // A folder where the store file should be cannot be read by anyone.
    ASSERT_TRUE(QDir().mkpath(platform::RegistryFile()));
    messages.clear();
    EXPECT_FALSE(LoadAdminPassword());
    EXPECT_TRUE(AdminPasswordSet());
    EXPECT_FALSE(CheckAdminPassword(""));
    EXPECT_EQ(messages.size(), 1u);
    // A save that fails says so and keeps the state.
    messages.clear();
    // The failed save reports one message and leaves the password still set.
    EXPECT_FALSE(SaveAdminPassword(""));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(AdminPasswordSet());
    QDir(platform::RegistryFile()).removeRecursively();
}

TEST_F(AdminPasswordTest, ReloadingAKnownPasswordKeepsTheAdministratorLoggedIn) {
    ASSERT_TRUE(SaveAdminPassword("abc"));
    gAdminLoggedIn = true;
    // Loading an unchanged digest must not log out an administrator already logged in; only a new
    // or unusable value does.
    ASSERT_TRUE(LoadAdminPassword());
    EXPECT_TRUE(gAdminLoggedIn);
}

TEST_F(AdminPasswordTest, RequireAdminAsksForTheLogin) {
    gAdminLoggedIn = true;
    // Logged in, RequireAdmin passes without a message; logged out it refuses and shows the login
    // hint.
    EXPECT_TRUE(RequireAdmin());
    EXPECT_TRUE(messages.empty());
    gAdminLoggedIn = false;
    EXPECT_FALSE(RequireAdmin());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kRequireAdminText);
    EXPECT_EQ(messages[0].buttons, 0);
    EXPECT_EQ(messages[0].defaultButton, 1);
    EXPECT_EQ(messages[0].icon, 48);
}

TEST(PasswordDigest, TextFormRoundTrips) {
    const PasswordDigest d = PasswordDigest::Make("pw");
    const auto parsed = PasswordDigest::Parse(d.ToText());
    ASSERT_TRUE(parsed);
    // Parsing the text form must restore the iteration count, salt and digest exactly.
    EXPECT_EQ(parsed->iterations, PasswordDigest::kDefaultIterations);
    EXPECT_EQ(parsed->salt, d.salt);
    EXPECT_EQ(parsed->digest, d.digest);
    // Matches trims and ignores case, so " PW " matches a digest made from "pw".
    EXPECT_TRUE(parsed->Matches(" PW "));
    EXPECT_FALSE(parsed->Matches("pw2"));
    // The salt is 16 bytes and the digest 32, which sets the length of a valid hex digest in the
    // text form.
    EXPECT_EQ(d.salt.size(), 16);
    EXPECT_EQ(d.digest.size(), 32);
}

}  // namespace
