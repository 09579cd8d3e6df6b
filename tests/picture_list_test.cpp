// The picture list without a window: which names it reads, and in which order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/PictureList.h"
#include "tests/TempDir.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteFile;

std::vector<std::string> Names(const NameList& list) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) names.emplace_back(list[i]);
  return names;
}

TEST(PictureListTest, MasksMatchWithoutRegardToCase) {
  TempDir dir;
  for (const char* name :
       {"a.jpg", "B.JPG", "ab.jpg", "MT7HWQ000001.jpg", "x.jpg.txt", "jpg", "Ä.Jpg", "a.jpgx"}) {
    WriteFile(dir / name, "x");
  }
  fs::create_directory(dir / "folder.jpg");
  struct Case {
    const char* mask;
    std::vector<std::string> names;
  };
  for (const Case& c : std::vector<Case>{
           {"*.jpg", {"a.jpg", "ab.jpg", "B.JPG", "MT7HWQ000001.jpg", "Ä.Jpg"}},
           {"?.JPG", {"a.jpg", "B.JPG", "Ä.Jpg"}},
           {"m*1.jpg", {"MT7HWQ000001.jpg"}},
           {"*jpg*",
            {"a.jpg", "a.jpgx", "ab.jpg", "B.JPG", "jpg", "MT7HWQ000001.jpg", "x.jpg.txt",
             "Ä.Jpg"}},
           {"a*", {"a.jpg", "a.jpgx", "ab.jpg"}},
       }) {
    EXPECT_EQ(Names(ReadPictureList(dir.path(), c.mask)), c.names) << c.mask;
  }
}

TEST(PictureListTest, OrderIgnoresCaseThenFollowsTheBytes) {
  TempDir dir;
  std::vector<std::string> files = {"b.jpg", "a.jpg", "Z.jpg", "ä.jpg", "a1.jpg", "_.jpg"};
  std::vector<std::string> order = {"_.jpg", "a.jpg", "a1.jpg", "b.jpg", "Z.jpg", "ä.jpg"};
#ifndef _WIN32
  // Names equal but for case, where the file system keeps them apart: in byte order.
  files.insert(files.end(), {"A.jpg", "a.JPG"});
  order.insert(order.begin() + 1, {"A.jpg", "a.JPG"});
#endif
  for (const std::string& name : files) WriteFile(dir / name, "x");
  const NameList list = ReadPictureList(dir.path(), "*.jpg");
  EXPECT_EQ(Names(list), order);
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(list.Find(order[i]), i) << order[i];
  EXPECT_EQ(list.Find("c.jpg"), NameList::kNotFound);
}

TEST(PictureListTest, HoldsManyNamesOfEveryLengthAcrossItsBlocks) {
  NameList list;
  std::vector<std::string> added;
  // 300 names of up to 1020 bytes (255 characters of three bytes in UTF-8) fill several blocks.
  for (int i = 0; i < 300; ++i) {
    std::string name = std::to_string(1000 + i) + std::string(static_cast<std::size_t>(i * 3), 'x');
    if (i % 7 == 0) name = std::to_string(1000 + i) + std::string(1016, 'y');
    ASSERT_TRUE(list.Add(name));
    added.push_back(name);
  }
  ASSERT_FALSE(list.Add(std::string(70000, 'z')));  // longer than any file system allows
  list.Sort();
  EXPECT_EQ(Names(list), added);  // already in list order: the numbers lead
  for (std::size_t i = 0; i < added.size(); i += 37) EXPECT_EQ(list.Find(added[i]), i);
  EXPECT_EQ(list.Find(std::string(70000, 'z')), NameList::kNotFound);
}

TEST(PictureListTest, AnUnreadableDirectoryGivesAnEmptyList) {
  TempDir dir;
  EXPECT_EQ(ReadPictureList(dir / "missing", "*.jpg").size(), 0u);
}

}  // namespace
}  // namespace pictra
