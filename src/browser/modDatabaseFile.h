#pragma once
// The ".zddata" file format shared by folder databases, arcade sets and the Mame list:
// a header, the folder for information, the record count and the item records.
#include <string>
#include <vector>

#include "browser/clsZdFileDatabase.h"
#include "shell/RecordWriter.h"

namespace zd {

class RecordReader;

struct DatabaseFileContents {
  bool headerMatches = false;  // false: another format, nothing was read
  std::vector<ItemRecord> records;
  size_t declaredCount = 0;  // records the file says it holds
  bool cut = false;          // the file ends before the header or inside the records
};

// Writes the record; true when it is blank (IsBlankRecord).
bool WriteItemRecord(RecordWriter& writer, const ItemRecord& item);
ItemRecord ReadItemRecord(RecordReader& reader);
// The same into `item`, whose texts keep their room.
void ReadItemRecordInto(RecordReader& reader, ItemRecord& item);

// The whole file for `records`, with `folder` stored for information; `holdsBlank`, when
// given, tells whether a record is blank (IsBlankRecord).
RecordWriter EncodeDatabaseFile(const std::string& folder, const std::vector<ItemRecord>& records,
                                bool* holdsBlank = nullptr);
// Reads what is whole; never throws for damaged bytes.
DatabaseFileContents DecodeDatabaseFile(std::string bytes);
// The same from a reader, which a file's reader reads no further than the records reach;
// only a failing read of the file itself is thrown. The records are read into those of
// `reuse` (a list read before, whose texts keep their room) as far as it reaches.
DatabaseFileContents DecodeDatabaseFile(RecordReader reader, std::vector<ItemRecord> reuse = {});

}  // namespace zd
