/*
 * Tests the INI-style profile helpers against a file in a temporary directory. Reads match
 * sections and keys ignoring case, trim values, strip quotes, cut text to the buffer size and fall
 * back to the default. Writes create missing files and sections and keep every other byte. Write
 * replaces the file with raw bytes, and Read returns the whole file, or an empty array if it
 * cannot be opened.
 */
#include "platform/Profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using Platform::GetProfileString;
using Platform::WriteProfileString;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    QByteArray Read() {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    // Members initialise in declaration order, so dir exists before path is built from it.
    QString path = dir.path() + QStringLiteral("/test.ini");
};

// Each section is searched separately: [Other] gives its own comport 9, not the 3 of [Language].
TEST_F(ProfileTest, FindsSectionsAndKeysWithoutRegardToCaseAndTrimsValues) {
    Write(
        "; comment\r\n[Language]\r\n  ComPort =  3  \r\nIsFirstRun=0\r\n[Other]\r\ncomport=9\r\n");
    EXPECT_EQ(GetProfileString("language", "COMPORT", "x", path), "3");
    EXPECT_EQ(GetProfileString("LANGUAGE", "isfirstrun", "x", path), "0");
    EXPECT_EQ(GetProfileString("other", "comPort", "x", path), "9");
}

// A missing file, key or section each yield the given default, including an empty one.
TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(GetProfileString("a", "b", "dflt", dir.path() + "/none.ini"), "dflt");
    Write("[a]\nc=1\n");
    EXPECT_EQ(GetProfileString("a", "b", "dflt", path), "dflt");
    EXPECT_EQ(GetProfileString("z", "c", "", path), "");
}

// The first of two equal keys wins, and both double and single quotes are removed.
TEST_F(ProfileTest, TheFirstOfTwoEqualKeysWinsAndQuotesAreRemoved) {
    Write("[s]\nk=\"quoted value\"\nk=second\nq='x'\n");
    EXPECT_EQ(GetProfileString("s", "k", "", path), "quoted value");
    EXPECT_EQ(GetProfileString("s", "q", "", path), "x");
}

// The default buffer of 255 leaves room for 254 characters; a buffer of 512 returns all 300.
TEST_F(ProfileTest, ABufferOf255CutsTheTextTo254Characters) {
    const QByteArray longValue(300, 'a');
    Write("[s]\nk=" + longValue + "\n");
    EXPECT_EQ(GetProfileString("s", "k", "", path).size(), 254);
    EXPECT_EQ(GetProfileString("s", "k", "", path, 512).size(), 300);
}

TEST_F(ProfileTest, ReadsUtf8Texts) {
    Write("[Msg]\n9017=确定\n");
    EXPECT_EQ(GetProfileString("Msg", "9017", "", path), QStringLiteral("确定"));
}

TEST_F(ProfileTest, WritingCreatesTheFileAndTheSection) {
    ASSERT_TRUE(WriteProfileString("language", "comPort", "2", path));
    EXPECT_EQ(GetProfileString("language", "comPort", "", path), "2");
    ASSERT_TRUE(WriteProfileString("other", "k", "v", path));
    // A new file gets "\n" line endings, and each new section is appended at the end.
    EXPECT_EQ(Read(), QByteArray("[language]\ncomPort=2\n[other]\nk=v\n"));
}

TEST_F(ProfileTest, WritingKeepsEveryOtherLineByteForByte) {
    Write("; keep me\r\n[language]\r\nIsFirstRun = 1 \r\n\r\ncomPort=1\r\n\r\n[Z]\r\nx=1");
    // The key matches despite its case, and the line is rewritten with the case given here. The
    // blank lines and spacing around it stay as they were.
    ASSERT_TRUE(WriteProfileString("Language", "ComPort", "4", path));
    EXPECT_EQ(Read(), QByteArray("; keep me\r\n[language]\r\nIsFirstRun = 1 \r\n\r\nComPort=4\r\n"
                                 "\r\n[Z]\r\nx=1"));
    // A new key goes after the section's last key, ahead of the blank line that precedes the next
    // section.
    ASSERT_TRUE(WriteProfileString("language", "Lock", "0", path));
    EXPECT_EQ(Read(), QByteArray("; keep me\r\n[language]\r\nIsFirstRun = 1 \r\n\r\nComPort=4\r\n"
                                 "Lock=0\r\n\r\n[Z]\r\nx=1"));
    // The last line had no line break, so one is added before the new key.
    ASSERT_TRUE(WriteProfileString("Z", "y", "2", path));
    EXPECT_EQ(Read(), QByteArray("; keep me\r\n[language]\r\nIsFirstRun = 1 \r\n\r\nComPort=4\r\n"
                                 "Lock=0\r\n\r\n[Z]\r\nx=1\r\ny=2\r\n"));
    ASSERT_TRUE(Platform::WriteProfileStrings("z", {{"Y", "3"}, {"w", "4"}}, path));
    EXPECT_EQ(Read(), QByteArray("; keep me\r\n[language]\r\nIsFirstRun = 1 \r\n\r\nComPort=4\r\n"
                                 "Lock=0\r\n\r\n[Z]\r\nx=1\r\nY=3\r\nw=4\r\n"));
}

TEST_F(ProfileTest, AReadAfterAWriteSeesTheNewValue) {
    Write("[s]\nk=old\n");
    EXPECT_EQ(GetProfileString("s", "k", "", path), "old");
    ASSERT_TRUE(WriteProfileString("s", "k", "new", path));
    EXPECT_EQ(GetProfileString("s", "k", "", path), "new");
    // the same value again leaves the file itself alone
    struct stat before {
    }, after{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    ASSERT_TRUE(WriteProfileString("s", "k", "new", path));
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    // An unchanged inode shows that writing the same value again did not replace the file.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(ProfileTest, ValuesWithCommasStayOneText) {
    Write("[s]\nk=9600,n,8,1\n");
    EXPECT_EQ(GetProfileString("s", "k", "", path), "9600,n,8,1");
}

} // namespace
