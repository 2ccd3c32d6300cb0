// What every registry store does alike, so that a test may take the memory store for the
// database one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "platform/memory_registry_store.h"
#include "platform/registry_store.h"

namespace {

namespace fs = std::filesystem;

// Runs each typed test once against a SQLite store in a fresh temporary folder and once against
// the in-memory store. The fixture asks a maker type for the store, and the test bodies then work
// only through the RegistryStore interface. They change values through a created key and read back
// through the store, which tells pending changes from committed ones.
class SqliteStoreMaker {
  public:
    // mkdtemp overwrites the X's in place, so it needs a writable buffer rather than a temporary
    // string.
    SqliteStoreMaker() {
        std::string pattern = (fs::temp_directory_path() / "registry-contract-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~SqliteStoreMaker() { fs::remove_all(folder); }
    std::unique_ptr<RegistryStore> Make() const {
        return std::make_unique<SqliteRegistryStore>((folder / "registry.db").string());
    }

  private:
    fs::path folder;
};

struct MemoryStoreMaker {
    std::unique_ptr<RegistryStore> Make() const { return std::make_unique<MemoryRegistryStore>(); }
};

template <typename Maker>
class RegistryContractTest : public testing::Test {
  protected:
    // Must stay declared before the store: its Make builds the store, and reverse destruction ends
    // the store before the maker removes the folder.
    Maker maker;
    std::unique_ptr<RegistryStore> store = maker.Make();
};

using Stores = testing::Types<SqliteStoreMaker, MemoryStoreMaker>;
TYPED_TEST_SUITE(RegistryContractTest, Stores);

TYPED_TEST(RegistryContractTest, FlushedValuesAreFoundIgnoringCaseUnderTheirParents) {
    RegistryStore& store = *this->store;
    EXPECT_FALSE(store.OpenKey(Hive::LocalMachine, u"Software"));
    {
        auto key = store.CreateKey(Hive::LocalMachine, u"Software\\\u00C4pps");
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->SetString(u"Name", u"stored"));
        // The explicit length keeps the embedded NUL; without it the string would end after "a".
        ASSERT_TRUE(key->SetValue(u"Raw", RegistryValue{3, std::string("a\0b", 3)}));
        EXPECT_EQ(key->QueryString(u"NAME"), u"stored");  // its own pending change
        ASSERT_TRUE(key->Flush());
    }
    // Case folding must reach beyond ASCII: the key made with U+00C4 is found with U+00E4.
    auto key = store.OpenKey(Hive::LocalMachine, u"SOFTWARE\\\u00E4PPS");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->QueryString(u"name"), u"stored");
    // Six UTF-16 little-endian units take 12 bytes, and the closing NUL takes 2 more, giving 14.
    EXPECT_EQ(key->QueryValue(u"name")->data, std::string("s\0t\0o\0r\0e\0d\0\0\0", 14));
    EXPECT_EQ(key->QueryValue(u"raw")->type, 3u);
    EXPECT_FALSE(key->QueryValue(u"Missing"));
    EXPECT_TRUE(store.OpenKey(Hive::LocalMachine, u"software"));
    EXPECT_FALSE(store.OpenKey(Hive::ClassesRoot, u"Software"));  // the other hive
    // A key opened for reading changes nothing.
    EXPECT_FALSE(key->SetString(u"name", u"changed"));
    EXPECT_FALSE(key->DeleteValue(u"name"));
    EXPECT_EQ(key->QueryString(u"name"), u"stored");
}

TYPED_TEST(RegistryContractTest, WhatIsNotFlushedIsDroppedWithTheKeysItMade) {
    RegistryStore& store = *this->store;
    {
        auto key = store.CreateKey(Hive::ClassesRoot, u".m3u");
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->SetString(u"", u"M3UFile"));
        ASSERT_TRUE(key->Flush());
        ASSERT_TRUE(key->SetString(u"", u"lost"));
        // Deleting a value that was never set still succeeds.
        ASSERT_TRUE(key->DeleteValue(u"Other"));
        // Readers see only what was committed.
        EXPECT_EQ(QueryKeyString(store, Hive::ClassesRoot, u".m3u", u""), u"M3UFile");
    }
    EXPECT_EQ(QueryKeyString(store, Hive::ClassesRoot, u".m3u", u""), u"M3UFile");
    {
        auto key = store.CreateKey(Hive::ClassesRoot, u"M3UFile\\Shell\\Open\\Command");
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->SetString(u"", u"player %1"));
        key->Close();
        EXPECT_FALSE(key->Flush());
        EXPECT_FALSE(key->QueryValue(u""));
    }
    // Even the topmost parent was part of the unflushed creation, so it goes too.
    EXPECT_FALSE(store.OpenKey(Hive::ClassesRoot, u"M3UFile"));
    // Each path has an empty part: the whole, the first, the last or a middle one.
    for (std::u16string_view path : {u"", u"\\a", u"a\\", u"a\\\\b"}) {
        EXPECT_FALSE(store.CreateKey(Hive::ClassesRoot, path)) << path.size();
        EXPECT_FALSE(store.OpenKey(Hive::ClassesRoot, path)) << path.size();
    }
}

}  // namespace
