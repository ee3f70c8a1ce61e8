// Tests of the folder helpers: .bmp files in any letter case, no folders or other
// files, lookup of a name in any case, and the path length limit.
#include "texwad/folder_scan.h"

#include "texwad_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace texwad_test;

namespace {

// The context must point to a std::set of strings, as the cast is unchecked. Returning true asks
// for the next entry; the set makes the listing order irrelevant.
bool collectName(void* context, const char* realName)
{
    static_cast<std::set<std::string>*>(context)->insert(realName);
    return true;
}

// Records the name before refusing more, so one visit leaves exactly one entry.
bool stopAtFirst(void* context, const char* realName)
{
    static_cast<std::set<std::string>*>(context)->insert(realName);
    return false;
}

} // namespace

TEST(FolderScan, ListsBmpFilesInAnyCaseOnly)
{
    TempFolder folder;
    // No two names differ only in case, so they stay separate files on a case-insensitive disk
    // too. A bare ".bmp" counts as a match, while "bmp" lacks the dot.
    for (const char* name : {"a.bmp", "B.BMP", "c.Bmp", "d.bmp.txt", "e.pcx", "bmp", ".bmp"})
        writeFile(folder.path + "/" + name, {1});
    // The name matches, so only being a folder can keep it out of the list.
    makeFolder(folder.path + "/sub.bmp");
    std::set<std::string> names;
    texwad::listBmpFiles(folder.path.c_str(), collectName, &names);
    EXPECT_EQ(names, (std::set<std::string>{"a.bmp", "B.BMP", "c.Bmp", ".bmp"}));
}

TEST(FolderScan, VisitorStopsTheListing)
{
    TempFolder folder;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) writeFile(folder.path + "/" + name, {1});
    std::set<std::string> names;
    texwad::listBmpFiles(folder.path.c_str(), stopAtFirst, &names);
    // Only the count is checked, since directory order is not fixed and any of the three may come
    // first.
    EXPECT_EQ(names.size(), 1u);
}

TEST(FolderScan, MissingFolderListsNothing)
{
    TempFolder folder;
    std::set<std::string> names;
    texwad::listBmpFiles((folder.path + "/none").c_str(), collectName, &names);
    EXPECT_TRUE(names.empty());
}

TEST(FolderScan, FindsAnEntryInAnyCase)
{
    TempFolder folder;
    makeFolder(folder.path + "/TexTury");
    char realName[64];
    ASSERT_TRUE(texwad::findEntryAnyCase(folder.path.c_str(), "textury", realName, sizeof realName));
    EXPECT_STREQ(realName, "TexTury");
    EXPECT_FALSE(texwad::findEntryAnyCase(folder.path.c_str(), "flats", realName, sizeof realName));
    // "TexTury" needs 8 bytes with its terminating zero, so a stated size of 7 is one short.
    EXPECT_FALSE(texwad::findEntryAnyCase(folder.path.c_str(), "textury", realName, 7)) << "no room for the name";
}

TEST(FolderScan, JoinPathRefusesWhatDoesNotFit)
{
    char out[8];
    // "ab/cdef" is 7 characters plus the zero, filling all 8 bytes; one more letter must be
    // refused.
    EXPECT_TRUE(texwad::joinPath(out, sizeof out, "ab", "cdef"));
    EXPECT_STREQ(out, "ab/cdef");
    EXPECT_FALSE(texwad::joinPath(out, sizeof out, "ab", "cdefg"));
}
