/*
 * Copies an item record to and from a folder database entry, with out-of-range items giving an
 * empty record on load and being ignored on store.
 */
#include "browser/modItemRecord.h"

namespace zd {

// Assigning a fresh record resets every field to its default at once.
void ClearItemRecord(ItemRecord& record) { record = ItemRecord{}; }

void LoadItemRecord(const clsZdFileDatabase& database, int ItemNum, ItemRecord& record) {
  // The stored record is copied whole; an out-of-range index yields a default record.
  record =
      database.InRange(ItemNum) ? database.Items()[static_cast<size_t>(ItemNum)] : ItemRecord{};
}

void StoreItemRecord(clsZdFileDatabase& database, int ItemNum, const ItemRecord& record) {
  if (!database.InRange(ItemNum)) return;
  // Each field goes through its own setter, so the database handles the change field by field.
  database.SetItemRomName(ItemNum, record.RomName);
  database.SetItemFilename(ItemNum, record.FileName);
  database.SetItemIconPath(ItemNum, record.IconPath);
  database.SetItemSmallIconPath(ItemNum, record.SmallIconPath);
  database.SetItemScreenShot(ItemNum, record.ScreenShotPath);
  database.SetItemSoundPath(ItemNum, record.SoundPath);
  database.SetItemSoundLoops(ItemNum, record.SoundLoops);
  database.SetItemIconNum(ItemNum, record.IconNum);
  database.SetItemGroupNum(ItemNum, record.GroupNum);
  database.SetItemEmuNum(ItemNum, record.EmuNum);
  database.SetItemExtraHTML(ItemNum, record.ExtraHTML);
  database.SetItemMisc(ItemNum, record.Misc);
  database.SetItemArcadeProfile(ItemNum, record.ArcadeProfile);
  database.SetItemArcadeEmu(ItemNum, record.ArcadeEmu);
  database.SetItemArcadeParamOrder(ItemNum, record.ArcadeParamOrder);
}

}  // namespace zd
