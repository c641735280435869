#pragma once

// The user-visible texts, by their string table number.

inline constexpr int kIdsControlTypeName = 1;
inline constexpr int kIdsPropertyPageTypeName = 2;
inline constexpr int kIdsGeneral = 200;
inline constexpr int kIdsDeleteCardQuestion = 201;  // "%s" is the label
inline constexpr int kIdsDeleteCardCaption = 202;
inline constexpr int kIdsAlreadyInLocation = 203;  // follows the path
inline constexpr int kIdsAddCaption = 204;
inline constexpr int kIdsDeleteCaption = 206;
inline constexpr int kIdsOnlyOnConsole = 207;
inline constexpr int kIdsNotFoundCaption = 208;
inline constexpr int kIdsAll = 210;
inline constexpr int kIdsConsole = 211;
inline constexpr int kIdsManageCards = 212;
inline constexpr int kIdsStatusHeader = 214;
inline constexpr int kIdsTrackHeader = 215;
inline constexpr int kIdsLocationHeader = 216;
inline constexpr int kIdsTitleLabel = 217;
inline constexpr int kIdsArtistLabel = 218;
inline constexpr int kIdsSizeLabel = 219;
inline constexpr int kIdsAlbumLabel = 220;
inline constexpr int kIdsTypeLabel = 221;
inline constexpr int kIdsMp3FormatSound = 222;
inline constexpr int kIdsTimeLabel = 223;
inline constexpr int kIdsYearLabel = 224;
inline constexpr int kIdsTrackLabel = 225;
inline constexpr int kIdsBitRateLabel = 226;
inline constexpr int kIdsKbps = 227;
inline constexpr int kIdsLyricsLabel = 228;
inline constexpr int kIdsDeleteCardHelp = 229;
inline constexpr int kIdsHelpCaption = 230;
inline constexpr int kIdsHotSyncToUpdate = 231;
inline constexpr int kIdsNoItems = 233;
inline constexpr int kIdsCannotCreateFile = 234;  // "%s" is the last name tried
inline constexpr int kIdsRemoveQuestion = 237;    // "%d" is the number of rows
inline constexpr int kIdsMp3FormatCaption = 238;
inline constexpr int kIdsMp3FormatInvalid = 239;
inline constexpr int kIdsCannotOpenOriginal = 240;

// The text of string `id`; an empty text for a number the table does not hold, never null.
const char* LoadString(int id);
