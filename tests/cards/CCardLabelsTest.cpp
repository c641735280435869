#include <cstring>
#include <filesystem>
#include <functional>

#include "cards/CCardLabels.h"
#include "tests/cards/CardsFixture.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

class CCardLabelsTest : public CardsFixture {
 protected:
  std::string LabelsPath() const { return InFolder("Labels.lst"); }

  // (label, card ID) of every entry, in list order.
  Entries Listed() const {
    Entries out;
    std::string label;
    std::string cardId;
    for (int i = 0; m_labels.LabelAt(i, label) == 1; ++i) {
      EXPECT_EQ(m_labels.IdAtLocation(cardId, i + 2), 1);
      out.emplace_back(label, cardId);
    }
    return out;
  }

  CCardLabels m_labels;
};

TEST_F(CCardLabelsTest, HeaderCardsRefreshKnownEntriesByIdIgnoringCaseAndAppendNewOnes) {
  WriteBytes(LabelsPath(), LabelFile(2, {{"Old Name", "card-A"}, {"Trips", "card-b"}}));
  // Slot 1 is a new card; slot 2 is the first entry, reported with its ID in other case.
  ASSERT_EQ(m_labels.LoadAndMerge(Info("New Card", "card-c", "Renamed", "CARD-a")), 0);

  const Entries expected{{"Renamed", "card-A"}, {"Trips", "card-b"}, {"New Card", "card-c"}};
  EXPECT_EQ(Listed(), expected);
  // The file is rewritten with the merged list.
  EXPECT_EQ(ReadBytes(LabelsPath()), LabelFile(3, expected));
}

TEST_F(CCardLabelsTest, NewHeaderCardsAreAppendedInSlotOrder) {
  WriteBytes(LabelsPath(), LabelFile(1, {{"Kept", "k1"}}));
  m_labels.LoadAndMerge(Info("First", "s1", "Second", "s2"));
  EXPECT_EQ(Listed(), (Entries{{"Kept", "k1"}, {"First", "s1"}, {"Second", "s2"}}));
}

TEST_F(CCardLabelsTest, AnEmptyHeaderLabelStillReplacesTheKnownOne) {
  WriteBytes(LabelsPath(), LabelFile(1, {{"Named", "id"}}));
  m_labels.LoadAndMerge(Info("", "ID", "", ""));
  EXPECT_EQ(Listed(), (Entries{{"", "id"}}));
}

TEST_F(CCardLabelsTest, WithoutAFileTheHeaderCardsAreTakenAsTheyAreAndTheFileIsCreated) {
  // No search without a file: the same card in both slots gives two entries.
  ASSERT_EQ(m_labels.LoadAndMerge(Info("One", "same", "Two", "SAME")), 0);
  EXPECT_EQ(Listed(), (Entries{{"One", "same"}, {"Two", "SAME"}}));
  EXPECT_EQ(ReadBytes(LabelsPath()), LabelFile(2, {{"One", "same"}, {"Two", "SAME"}}));
}

TEST_F(CCardLabelsTest, SlotsWithoutACardIdAreSkipped) {
  m_labels.LoadAndMerge(Info("Label only", "", "", ""));
  EXPECT_TRUE(m_labels.IsLoaded());
  EXPECT_EQ(m_labels.GetLabelCount(), 0);
  EXPECT_EQ(ReadBytes(LabelsPath()), LabelFile(0, {}));
}

TEST_F(CCardLabelsTest, ACountBeyondTheFileReadsTheWholeEntriesThatAreThere) {
  struct Case {
    const char* name;
    std::uint32_t count;
    std::size_t cut;  // bytes dropped from the end of two whole entries
  };
  const Case cases[] = {
      {"count one too many", 3, 0},
      {"partial last entry", 2, 20},
      {"huge count", 0xFFFFFFFFu, 0},
      {"huge count and partial entry", 0x7FFFFFFFu, 58},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = LabelFile(c.count, {{"A", "a"}, {"B", "b"}});
    bytes.resize(bytes.size() - c.cut);
    WriteBytes(LabelsPath(), bytes);
    CCardLabels labels;
    labels.LoadAndMerge(Info("", "", "", ""));
    const Entries expected = c.cut == 0 ? Entries{{"A", "a"}, {"B", "b"}} : Entries{{"A", "a"}};
    EXPECT_EQ(labels.GetLabelCount(), static_cast<int>(expected.size()));
    // The rewrite leaves a file whose count matches its entries.
    EXPECT_EQ(ReadBytes(LabelsPath()),
              LabelFile(static_cast<std::uint32_t>(expected.size()), expected));
  }
}

TEST_F(CCardLabelsTest, AFileTooShortForItsCountIsAnEmptyList) {
  WriteBytes(LabelsPath(), {0x05, 0x00});
  m_labels.LoadAndMerge(Info("Card", "c", "", ""));
  EXPECT_EQ(Listed(), (Entries{{"Card", "c"}}));
}

TEST_F(CCardLabelsTest, ALabelFileThatCannotBeReadIsNotReplaced) {
  // A link to a folder opens as no file at all; rewriting it would drop whatever it stands for.
  std::filesystem::create_directory(InFolder("elsewhere"));
  std::filesystem::create_directory_symlink(InFolder("elsewhere"), LabelsPath());
  EXPECT_NE(m_labels.LoadAndMerge(Info("Card", "c", "", "")), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(LabelsPath()));
  // The list in memory is still usable, but saving it would replace the file all the same.
  EXPECT_EQ(Listed(), (Entries{{"Card", "c"}}));
  EXPECT_NE(m_labels.SaveLabels(), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(LabelsPath()));
}

TEST_F(CCardLabelsTest, ASlotIdWithoutTerminatorIsMatchedAsTheEntryKeepsIt) {
  // The sync component may fill all 32 bytes of a slot's card ID; an entry keeps 31 of them.
  LibraryInfo info = Info("Card", "", "", "");
  std::memset(info.cardSlots[0].cardId, 'X', sizeof info.cardSlots[0].cardId);
  for (int start = 0; start < 3; ++start) ASSERT_EQ(m_labels.LoadAndMerge(info), 0);
  EXPECT_EQ(Listed(), (Entries{{"Card", std::string(31, 'X')}}));
}

TEST_F(CCardLabelsTest, AFailedRewriteLeavesTheOldFileWhole) {
  const std::vector<std::uint8_t> old = LabelFile(2, {{"A", "a"}, {"B", "b"}});
  WriteBytes(LabelsPath(), old);
  {
    // The merged list of three entries (181 bytes) does not fit.
    const FileSizeLimit limit(150);
    EXPECT_NE(m_labels.LoadAndMerge(Info("C", "c", "", "")), 0);
  }
  EXPECT_EQ(ReadBytes(LabelsPath()), old);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"Labels.lst"});
  // Memory keeps the merged list, and a later save writes it.
  EXPECT_EQ(Listed(), (Entries{{"A", "a"}, {"B", "b"}, {"C", "c"}}));
  ASSERT_EQ(m_labels.SaveLabels(), 0);
  EXPECT_EQ(ReadBytes(LabelsPath()), LabelFile(3, Listed()));
}

TEST_F(CCardLabelsTest, FullLengthLabelsAndIdsSurviveARoundTrip) {
  const std::string label(26, 'L');
  const std::string cardId(31, 'I');
  WriteBytes(LabelsPath(), LabelFile(1, {{label, cardId}}));
  m_labels.LoadAndMerge(Info("", "", "", ""));
  EXPECT_EQ(Listed(), (Entries{{label, cardId}}));
  // An unterminated 27-byte label from a damaged header is cut to 26 bytes, still terminated.
  m_labels.FreeLabels();
  m_labels.LoadAndMerge(Info(std::string(27, 'X'), "new", "", ""));
  std::string got;
  ASSERT_EQ(m_labels.LabelForId("new", got), 1);
  EXPECT_EQ(got, std::string(26, 'X'));
}

class CCardLabelsQueryTest : public CCardLabelsTest {
 protected:
  void SetUp() override {
    // Two entries share a label, two share an ID (in different case).
    WriteBytes(
        LabelsPath(),
        LabelFile(4, {{"Music", "id1"}, {"Talks", "ID2"}, {"Music", "id3"}, {"Later", "id2"}}));
    m_labels.LoadAndMerge(Info("", "", "", ""));
  }
};

TEST_F(CCardLabelsQueryTest, LookupsIgnoreCaseAndPickTheDocumentedDuplicate) {
  std::string out;
  EXPECT_EQ(m_labels.IdForLabel(out, "MUSIC"), 1);
  EXPECT_EQ(out, "id1");  // the first entry with the label
  EXPECT_EQ(m_labels.LabelForId("Id2", out), 1);
  EXPECT_EQ(out, "Later");  // the last entry with the ID
  out = "untouched";
  EXPECT_EQ(m_labels.IdForLabel(out, "Musi"), 0);
  EXPECT_EQ(m_labels.LabelForId("id", out), 0);
  EXPECT_EQ(out, "untouched");
}

TEST_F(CCardLabelsQueryTest, LocationCodesCountFromTwo) {
  struct Case {
    int code;
    int result;
    const char* cardId;
    const char* label;
  };
  const Case cases[] = {
      {-1, 0, "", ""},        {0, 0, "", ""},         {1, 0, "", ""},
      {2, 1, "id1", "Music"}, {5, 1, "id2", "Later"}, {6, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::string cardId;
    std::string label;
    EXPECT_EQ(m_labels.IdAtLocation(cardId, c.code), c.result);
    EXPECT_EQ(m_labels.LabelAtLocation(label, c.code), c.result);
    EXPECT_EQ(cardId, c.cardId);
    EXPECT_EQ(label, c.label);
  }
  std::string label;
  EXPECT_EQ(m_labels.LabelAt(-1, label), 0);
  EXPECT_EQ(m_labels.LabelAt(4, label), 0);
  int count = 0;
  EXPECT_EQ(m_labels.GetLabelCount(count), 4);
  EXPECT_EQ(count, 4);
}

TEST_F(CCardLabelsQueryTest, DeleteIsCaseSensitiveAndRemovesTheFirstMatchOnly) {
  EXPECT_EQ(m_labels.DeleteLabel("music"), 0);
  EXPECT_EQ(m_labels.GetLabelCount(), 4);
  EXPECT_EQ(m_labels.DeleteLabel("Music"), 1);
  const Entries expected{{"Talks", "ID2"}, {"Music", "id3"}, {"Later", "id2"}};
  EXPECT_EQ(Listed(), expected);
  // Only memory changed until the list is saved.
  EXPECT_EQ(ReadBytes(LabelsPath()).size(), 4u + 4 * 59);
  ASSERT_EQ(m_labels.SaveLabels(), 0);
  EXPECT_EQ(ReadBytes(LabelsPath()), LabelFile(3, expected));
}

TEST_F(CCardLabelsTest, DeletingTheFirstOfThreeKeepsTheOthersInOrder) {
  WriteBytes(LabelsPath(), LabelFile(3, {{"A", "1"}, {"B", "2"}, {"C", "3"}}));
  m_labels.LoadAndMerge(Info("", "", "", ""));
  EXPECT_EQ(m_labels.DeleteLabel("A"), 1);
  EXPECT_EQ(Listed(), (Entries{{"B", "2"}, {"C", "3"}}));
}

TEST_F(CCardLabelsTest, LongestLabelCountsCharactersNotBytes) {
  // "Ünïcode" is 7 characters in 9 bytes; "Plain123" is 8.
  WriteBytes(LabelsPath(), LabelFile(2, {{"\xC3\x9Cn\xC3\xAF"
                                          "code",
                                          "1"},
                                         {"Plain123", "2"}}));
  m_labels.LoadAndMerge(Info("", "", "", ""));
  EXPECT_EQ(m_labels.LongestLabel(), 8);
  m_labels.DeleteLabel("Plain123");
  EXPECT_EQ(m_labels.LongestLabel(), 7);
}

TEST_F(CCardLabelsTest, AListThatIsNotLoadedAnswersNothing) {
  WriteBytes(LabelsPath(), LabelFile(1, {{"A", "1"}}));
  m_labels.LoadAndMerge(Info("", "", "", ""));
  m_labels.FreeLabels();
  EXPECT_FALSE(m_labels.IsLoaded());
  std::string out;
  int count = -1;
  EXPECT_EQ(m_labels.GetLabelCount(count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(m_labels.LabelAt(0, out), 0);
  EXPECT_EQ(m_labels.LabelForId("1", out), 0);
  EXPECT_EQ(m_labels.IdForLabel(out, "A"), 0);
  EXPECT_EQ(m_labels.IdAtLocation(out, 2), 0);
  EXPECT_EQ(m_labels.LabelAtLocation(out, 2), 0);
  EXPECT_EQ(m_labels.DeleteLabel("A"), 0);
  EXPECT_EQ(m_labels.LongestLabel(), 0);
  // Saving a list that is not loaded writes an empty one.
  EXPECT_EQ(m_labels.SaveLabels(), 0);
  EXPECT_EQ(ReadBytes(LabelsPath()), LabelFile(0, {}));
}

TEST_F(CCardLabelsTest, NothingIsReadOrSavedWithoutALibraryFolder) {
  EXPECT_NE(m_labels.SaveLabels(), 0);
  // A library whose folder could not be resolved: the header cards are listed, no file is
  // touched, not even one named "Labels.lst" in the working folder.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(Folder());
  LibraryInfo info = Info("Card", "c", "", "");
  info.libraryFolder.clear();
  EXPECT_NE(m_labels.LoadAndMerge(info), 0);
  EXPECT_NE(m_labels.SaveLabels(), 0);
  std::filesystem::current_path(before);
  EXPECT_EQ(Listed(), (Entries{{"Card", "c"}}));
  EXPECT_TRUE(FolderNames().empty());
}

// What a failed load or save could not do comes back with its result: the step, the file and the
// cause, and code 0 after one that succeeded.
TEST_F(CCardLabelsTest, AFailureHandsBackItsStepFileAndCause) {
  struct Case {
    const char* name;
    std::function<LibraryInfo()> prepare;
    std::function<int(CCardLabels&, const LibraryInfo&, win::ErrorDetail&)> run;
    int code;  // -1: the call's own result, whatever the system said
    std::string what;
    std::string path;
    std::string reason;
  };
  const auto load = [](CCardLabels& labels, const LibraryInfo& info, win::ErrorDetail& detail) {
    return labels.LoadAndMerge(info, detail);
  };
  const auto loadThenSave = [](CCardLabels& labels, const LibraryInfo& info,
                               win::ErrorDetail& detail) {
    labels.LoadAndMerge(info, detail);
    return labels.SaveLabels(detail);
  };
  const std::string reading = "reading the card label list";
  const std::string writing = "writing the card label list";
  const std::vector<Case> cases = {
      {"no library folder",
       [&] {
         LibraryInfo info = Info("Card", "c", "", "");
         info.libraryFolder.clear();
         return info;
       },
       load, win::kErrorPathNotFound, reading, "", "the library folder is not known"},
      {"no library folder, saved",
       [&] {
         LibraryInfo info = Info("Card", "c", "", "");
         info.libraryFolder.clear();
         return info;
       },
       loadThenSave, win::kErrorPathNotFound, writing, "", "the library folder is not known"},
      {"a link to a folder in the file's place",
       [&] {
         std::filesystem::create_directory(InFolder("elsewhere"));
         std::filesystem::create_directory_symlink(InFolder("elsewhere"), LabelsPath());
         return Info("Card", "c", "", "");
       },
       load, -1, reading, LabelsPath(), ""},
      {"a file that could not be read, saved",
       [&] {
         std::filesystem::create_directory(InFolder("elsewhere"));
         std::filesystem::create_directory_symlink(InFolder("elsewhere"), LabelsPath());
         return Info("Card", "c", "", "");
       },
       loadThenSave, win::kErrorAccessDenied, writing, LabelsPath(),
       "the file could not be read, so it is not replaced"},
      {"the rewrite does not fit the file-size limit",
       [&] {
         WriteBytes(LabelsPath(), LabelFile(2, {{"A", "a"}, {"B", "b"}}));
         return Info("C", "c", "", "");
       },
       [](CCardLabels& labels, const LibraryInfo& info, win::ErrorDetail& detail) {
         const FileSizeLimit limit(150);
         return labels.LoadAndMerge(info, detail);
       },
       -1, writing, LabelsPath(), ""},
      {"all went well", [&] { return Info("Card", "c", "", ""); }, load, 0, "", "", ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    CCardLabels labels;
    const LibraryInfo info = c.prepare();
    win::ErrorDetail detail = win::Detail(99, "stale", "stale");
    const int result = c.run(labels, info, detail);
    EXPECT_EQ(detail.code, c.code < 0 ? result : c.code) << c.name;
    if (c.code < 0) {
      EXPECT_NE(result, 0) << c.name;
    }
    EXPECT_EQ(result, detail.code) << c.name;
    EXPECT_EQ(detail.what, c.what) << c.name;
    EXPECT_EQ(detail.path, c.path) << c.name;
    EXPECT_EQ(detail.reason, c.reason) << c.name;
  }
}

}  // namespace
