/*
 * Keeps every user-visible text in one constant table sorted by id and finds a text by binary
 * search. The table's ascending order is what makes each lookup correct, and a lookup costs a
 * logarithmic number of comparisons.
 */
#include "resources/StringTable.h"

#include <algorithm>
#include <iterator>

namespace {

// One row pairs a string table number with its text. The text is a string literal with static
// storage, so a returned pointer stays valid for the whole program.
struct StringEntry {
  int id;
  const char* text;
};

// In ascending order of id.
constexpr StringEntry kStrings[] = {
    {kIdsControlTypeName, "Kavel Control"},
    {kIdsPropertyPageTypeName, "Kavel Property Page"},
    {kIdsGeneral, "General"},
    {kIdsDeleteCardQuestion, "Delete \"%s\" from the Location list?"},
    {kIdsDeleteCardCaption, "Delete Card Information"},
    {kIdsAlreadyInLocation, " already exists in this location."},
    {kIdsAddCaption, "Add"},
    {kIdsDeleteCaption, "Delete"},
    {kIdsOnlyOnConsole,
     "The selected file is only available on the console.\nPlease play the file from the "
     "console."},
    {kIdsNotFoundCaption, "Not Found"},
    {kIdsAll, "All"},
    {kIdsConsole, "Console"},
    {kIdsManageCards, "Manage Cards..."},
    {kIdsStatusHeader, "Status"},
    {kIdsTrackHeader, "Track"},
    {kIdsLocationHeader, "Location"},
    {kIdsTitleLabel, "Title"},
    {kIdsArtistLabel, "Artist"},
    {kIdsSizeLabel, "Size"},
    {kIdsAlbumLabel, "Album"},
    {kIdsTypeLabel, "Type"},
    {kIdsMp3FormatSound, "MP3 Format Sound"},
    {kIdsTimeLabel, "Time"},
    {kIdsYearLabel, "Year"},
    {kIdsTrackLabel, "Track"},
    {kIdsBitRateLabel, "Bit Rate"},
    {kIdsKbps, "kbps"},
    {kIdsLyricsLabel, "Lyrics"},
    {kIdsDeleteCardHelp,
     "Deleting a card will not delete any files on the card, it will only remove the card from "
     "the list of locations.  To delete files from the card, first delete them from the play "
     "list."},
    {kIdsHelpCaption, "Help"},
    {kIdsHotSyncToUpdate, "HotSync to Update"},
    {kIdsNoItems, "There are no items to show in this view"},
    {kIdsCannotCreateFile, "Can not create file \n%s\nPlease delete some files and try again."},
    {kIdsRemoveQuestion, "Remove the %d selected files?"},
    {kIdsMp3FormatCaption, "MP3 Format"},
    {kIdsMp3FormatInvalid, "The format of MP3 is invalid."},
    {kIdsCannotOpenOriginal, "The original file can not be opened currently."},
};

}  // namespace

// The search needs the rows in ascending id order. A row added out of place can make existing ids
// miss.
const char* LoadString(int id) {
  // lower_bound yields the first row whose id is not less than `id`. For 205, which falls between
  // 204 and 206, it lands on 206.
  const auto found =
      std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                       [](const StringEntry& e, int wanted) { return e.id < wanted; });
  // An id above 240 reaches the end, and a gap such as 205 finds a different id. Both return an
  // empty literal, never null.
  if (found == std::end(kStrings) || found->id != id) return "";
  return found->text;
}
