/*
 * Runs the mp3info command through Ziduz on files built from bytes and checks its exit status and
 * standard output. Each path yields one JSON line with the result code and its name, the tag
 * kinds, the texts in UTF-8 with their declared encodings, and the stream's rates, channels and
 * duration. A file that fails still gets its line, and the status stays 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/metadata/Mp3TestFiles.h"
#include "tests/tools/ziduz/RunZiduz.h"

using namespace mp3bytes;

namespace {

// The arguments follow the command name as one string, so callers wrap each path in single quotes
// themselves.
CommandRun Mp3Info(const std::string& arguments) {
  return Ziduz("mp3info " + arguments);
}

TEST(Mp3InfoCommandTest, OneLinePerFileWithConvertedAndTrimmedTexts) {
  Mp3TestFiles files;
  // UTF-16 title with trailing spaces, an ISO-8859-1 artist, 1000 frames of 128 kbit/s.
  const std::string tag = Frame3("TIT2", std::string("\x01\xFF\xFE"
                                                     "S\0o\0n\0g\0 \0 \0",
                                                     15)) +
                          Frame3("TPE1", std::string("\0Caf\xE9", 5)) +
                          Frame3("TRCK", std::string("\0"
                                                     "3/12",
                                                     5));
  // 1000 frames of 417 bytes make 417,000 bytes, which at 128 kbit/s last about 26.06 s, reported
  // as 26.
  const std::string good = files.Write(Id3v2(3, 0, tag) + Frames(FrameSpec{}, 1000));
  // Same tag with no frame behind it: the texts still appear, but the result is 5, kMp3BadStream,
  // and each stream field is 0.
  const std::string bad = files.Write(Id3v2(3, 0, tag) + "no audio here");
  // The third path is never written, so its line has result 6, kMp3CannotOpen, with null texts.
  const CommandRun run = Mp3Info("'" + good + "' '" + bad + "' '" + files.Folder() + "/missing'");
  ASSERT_EQ(run.status, 0);
  // The UTF-16 title loses its two trailing spaces yet keeps titleEncoding 1, and the artist's
  // ISO-8859-1 byte 0xE9 becomes the UTF-8 pair C3 A9.
  EXPECT_EQ(
      run.out,
      "{\"path\":\"" + good +
          "\",\"result\":0,\"resultName\":\"kMp3Ok\",\"tags\":\"ID3v2.3\",\"title\":\"Song\","
          "\"artist\":\"Caf\xC3\xA9\","
          "\"album\":null,\"track\":\"3/12\",\"year\":null,\"lyrics\":null,\"titleEncoding\":1,"
          "\"artistEncoding\":0,\"albumEncoding\":0,\"trackEncoding\":0,\"yearEncoding\":0,"
          "\"lyricsEncoding\":0,\"bitRate\":128,\"sampleRate\":44100,\"channels\":2,"
          "\"durationSeconds\":26}\n"
          "{\"path\":\"" +
          bad +
          "\",\"result\":5,\"resultName\":\"kMp3BadStream\",\"tags\":\"ID3v2.3\",\"title\":"
          "\"Song\",\"artist\":"
          "\"Caf\xC3\xA9\","
          "\"album\":null,\"track\":\"3/12\",\"year\":null,\"lyrics\":null,\"titleEncoding\":1,"
          "\"artistEncoding\":0,\"albumEncoding\":0,\"trackEncoding\":0,\"yearEncoding\":0,"
          "\"lyricsEncoding\":0,\"bitRate\":0,\"sampleRate\":0,\"channels\":0,"
          "\"durationSeconds\":0}\n"
          "{\"path\":\"" +
          files.Folder() +
          "/missing"
          "\",\"result\":6,\"resultName\":\"kMp3CannotOpen\",\"tags\":null,\"title\":null,"
          "\"artist\":null,"
          "\"album\":null,\"track\":null,\"year\":null,\"lyrics\":null,\"titleEncoding\":0,"
          "\"artistEncoding\":0,\"albumEncoding\":0,\"trackEncoding\":0,\"yearEncoding\":0,"
          "\"lyricsEncoding\":0,\"bitRate\":0,\"sampleRate\":0,\"channels\":0,"
          "\"durationSeconds\":0}\n");
}

TEST(Mp3InfoCommandTest, TagsReadAndTheLegacyCodePage) {
  Mp3TestFiles files;
  // An ID3v2.4 title in Windows-1251 bytes declared ISO-8859-1, an ID3v1 tag behind it for the
  // artist, and a file with only the ID3v1 tag.
  const std::string v1 = Id3v1("\xCC\xE8\xF0", "\xC4\xE0", "", "");
  const std::string both =
      files.Write(Id3v2(4, 0, Frame4("TIT2", std::string("\0\xCF\xF0\xE8", 4))) + SomeAudio() + v1);
  const std::string old = files.Write(SomeAudio() + v1);
  const auto fields = [](const CommandRun& run) {
    // The lines up to the title's encoding, which is all that differs here.
    std::string out;
    // Keeps the part of each line from the tags key up to the album key; every line must end in a
    // newline and hold both keys.
    for (std::size_t at = 0; at < run.out.size();) {
      const std::size_t end = run.out.find('\n', at);
      const std::string line = run.out.substr(at, end - at);
      const std::size_t from = line.find("\"tags\"");
      out += line.substr(from, line.find(",\"album\"") - from) + "\n";
      at = end + 1;
    }
    return out;
  };
  // With cp1251, the ID3v2.4 title bytes declared ISO-8859-1 and the ID3v1 texts are read in that
  // code page; the artist comes from the ID3v1 tag in both files.
  const CommandRun cyrillic = Mp3Info("--legacy-encoding cp1251 '" + both + "' '" + old + "'");
  ASSERT_EQ(cyrillic.status, 0);
  EXPECT_EQ(fields(cyrillic),
            "\"tags\":\"ID3v2.4+ID3v1\",\"title\":\"\xD0\x9F\xD1\x80\xD0\xB8\","
            "\"artist\":\"\xD0\x94\xD0\xB0\"\n"
            "\"tags\":\"ID3v1\",\"title\":\"\xD0\x9C\xD0\xB8\xD1\x80\","
            "\"artist\":\"\xD0\x94\xD0\xB0\"\n");
  // Without the option the same bytes are taken as ISO-8859-1, so 0xCF, for one, becomes C3 8F.
  const CommandRun latin1 = Mp3Info("'" + both + "'");
  ASSERT_EQ(latin1.status, 0);
  EXPECT_EQ(fields(latin1),
            "\"tags\":\"ID3v2.4+ID3v1\",\"title\":\"\xC3\x8F\xC3\xB0\xC3\xA8\","
            "\"artist\":\"\xC3\x84\xC3\xA0\"\n");
}

// No file, a missing or unknown code page, or a code page with no file each give 2; --help gives
// 0.
TEST(Mp3InfoCommandTest, WrongUsageExitsWith2) {
  EXPECT_EQ(Mp3Info("").status, 2);
  EXPECT_EQ(Mp3Info("--legacy-encoding").status, 2);
  EXPECT_EQ(Mp3Info("--legacy-encoding klingon x.mp3").status, 2);
  EXPECT_EQ(Mp3Info("--legacy-encoding cp1251").status, 2);  // no file
  EXPECT_EQ(Mp3Info("--help").status, 0);
}

}  // namespace
