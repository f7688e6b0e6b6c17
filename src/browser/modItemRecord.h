#pragma once
// The item record the arcade wizard and the launch fill in and read (the main window holds
// one), moved from and into the folder database.
#include "browser/clsZdFileDatabase.h"

namespace zd {

void ClearItemRecord(ItemRecord& record);
// Copies every field of item `ItemNum`, the emulator number as stored, so that storing an
// unchanged record leaves the item as it was. An item out of range gives an empty record.
void LoadItemRecord(const clsZdFileDatabase& database, int ItemNum, ItemRecord& record);
// Writes every field into item `ItemNum`; the file name through SetItemFilename, so the
// search string follows. Nothing happens for an item out of range.
void StoreItemRecord(clsZdFileDatabase& database, int ItemNum, const ItemRecord& record);

}  // namespace zd
