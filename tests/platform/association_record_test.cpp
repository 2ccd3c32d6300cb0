#include "platform/association_record.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class AssociationRecordTest : public testing::Test {
  protected:
    ~AssociationRecordTest() override { fs::remove_all(folder); }

    static fs::path NewFolder() {
        std::string pattern = (fs::temp_directory_path() / "association-XXXXXX").string();
        return mkdtemp(pattern.data());
    }

    void SetDefault(std::u16string_view keyPath, std::u16string_view text) {
        auto key = store.CreateKey(Hive::ClassesRoot, keyPath);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->SetString(u"", text));
        ASSERT_TRUE(key->Flush());
    }

    const fs::path folder = NewFolder();
    SqliteRegistryStore store{(folder / "registry.db").string()};
};

// What the shell finds for records written by hand in the shell's layout.
TEST_F(AssociationRecordTest, OnlyACompleteRecordNamesACommand) {
    EXPECT_FALSE(ReadAssociationRecord(store, u".asx"));  // no database yet
    SetDefault(u".asx", u"asxfile");
    EXPECT_FALSE(ReadAssociationRecord(store, u".asx"));  // a type without a command
    SetDefault(u"ASXFILE\\shell\\open\\command", u"player %1");
    EXPECT_EQ(ReadAssociationRecord(store, u".ASX"), u"player %1");
    SetDefault(u"asxfile\\Shell\\Open\\Command", u"");
    EXPECT_FALSE(ReadAssociationRecord(store, u".asx"));  // an empty command
    SetDefault(u".pls", u"");
    EXPECT_FALSE(ReadAssociationRecord(store, u".pls"));  // an empty type name names no type
}

// Writing keeps the type an extension names and makes one where it names none; what was written
// is what is read.
TEST_F(AssociationRecordTest, WrittenRecordsReadBackUnderTheirTypeNames) {
    SetDefault(u".asx", u"asxfile");
    SetDefault(u".pls", u"");
    for (const auto& [extension, typeName] :
         {std::pair{u".asx", u"asxfile"}, {u".pls", u"PLSFile"}, {u".m3u8", u"M3U8File"}}) {
        const std::u16string command = std::u16string(u"\"/usr/bin/player\" ") + extension;
        ASSERT_TRUE(WriteAssociationRecord(store, extension, command));
        EXPECT_EQ(ReadFileTypeName(store, extension), typeName);
        EXPECT_EQ(ReadAssociationRecord(store, extension), command);
    }
}

}  // namespace
