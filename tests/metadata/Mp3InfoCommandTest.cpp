#include <gtest/gtest.h>

#include <string>

#include "tests/metadata/Mp3TestFiles.h"
#include "tests/tools/RunZiduz.h"

using namespace mp3bytes;

namespace {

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
  const std::string good = files.Write(Id3v2(3, 0, tag) + Frames(FrameSpec{}, 1000));
  const std::string bad = files.Write(Id3v2(3, 0, tag) + "no audio here");
  const CommandRun run = Mp3Info("'" + good + "' '" + bad + "' '" + files.Folder() + "/missing'");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(
      run.out,
      "{\"path\":\"" + good +
          "\",\"result\":0,\"resultName\":\"kMp3Ok\",\"title\":\"Song\",\"artist\":\"Caf\xC3\xA9\","
          "\"album\":null,\"track\":\"3/12\",\"year\":null,\"lyrics\":null,\"titleEncoding\":1,"
          "\"artistEncoding\":0,\"albumEncoding\":0,\"trackEncoding\":0,\"yearEncoding\":0,"
          "\"lyricsEncoding\":0,\"bitRate\":128,\"sampleRate\":44100,\"channels\":2,"
          "\"durationSeconds\":26}\n"
          "{\"path\":\"" +
          bad +
          "\",\"result\":5,\"resultName\":\"kMp3BadStream\",\"title\":\"Song\",\"artist\":"
          "\"Caf\xC3\xA9\","
          "\"album\":null,\"track\":\"3/12\",\"year\":null,\"lyrics\":null,\"titleEncoding\":1,"
          "\"artistEncoding\":0,\"albumEncoding\":0,\"trackEncoding\":0,\"yearEncoding\":0,"
          "\"lyricsEncoding\":0,\"bitRate\":0,\"sampleRate\":0,\"channels\":0,"
          "\"durationSeconds\":0}\n"
          "{\"path\":\"" +
          files.Folder() +
          "/missing"
          "\",\"result\":6,\"resultName\":\"kMp3CannotOpen\",\"title\":null,\"artist\":null,"
          "\"album\":null,\"track\":null,\"year\":null,\"lyrics\":null,\"titleEncoding\":0,"
          "\"artistEncoding\":0,\"albumEncoding\":0,\"trackEncoding\":0,\"yearEncoding\":0,"
          "\"lyricsEncoding\":0,\"bitRate\":0,\"sampleRate\":0,\"channels\":0,"
          "\"durationSeconds\":0}\n");
}

TEST(Mp3InfoCommandTest, WrongUsageExitsWith2) {
  EXPECT_EQ(Mp3Info("").status, 2);
  EXPECT_EQ(Mp3Info("--help").status, 0);
}

}  // namespace
