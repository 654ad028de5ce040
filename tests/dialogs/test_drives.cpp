/*
 * Checks how a path is matched to the mount root that holds it, and how the drive box moves the
 * folder list once SetDirList has connected them. The matching runs on a made-up list of roots,
 * the drive change on the machine's own.
 */
#include <gtest/gtest.h>

#include "tests/support/engine/TempDir.h"
#include "toolkit/DriveComboBox.h"
#include "toolkit/FolderListBox.h"

namespace tarvil::test {
namespace {

TEST(DriveComboBoxTest, DriveOfAPathIsTheDeepestMountRootHoldingIt) {
  const QStringList roots = {"/", "/mnt/usb", "/mnt/usb2", "/mnt/usb/inner"};
  // A root matches only up to a slash: /mnt/usbx starts with /mnt/usb but belongs to /.
  const std::pair<QString, QString> cases[] = {
      {"/home/u", "/"},           {"/mnt/usb", "/mnt/usb"},
      {"/mnt/usb/a", "/mnt/usb"}, {"/mnt/usb2/a", "/mnt/usb2"},
      {"/mnt/usbx", "/"},         {"/mnt/usb/inner/b", "/mnt/usb/inner"},
  };
  for (const auto& [path, drive] : cases)
    EXPECT_EQ(DriveComboBox::DriveOf(path, roots), drive) << path.toStdString();
  EXPECT_EQ(DriveComboBox::MountRoots().value(0), "/");
}

TEST(DriveComboBoxTest, ChoosingADriveReturnsToTheFolderLastUsedThere) {
  TempDir dir;
  FolderListBox list;
  DriveComboBox drives;
  drives.SetDirList(&list);
  const QString folder = QString::fromStdString(dir.path());
  ASSERT_TRUE(list.SetDirectory(folder));
  const QString drive = drives.Drive();
  EXPECT_EQ(drive, DriveComboBox::DriveOf(folder, DriveComboBox::MountRoots()));
  // Ends up as the last root that is neither the folder's drive nor a mount above it. The root /
  // can still qualify, as its prefix here is //.
  QString other;
  for (const QString& root : DriveComboBox::MountRoots())
    if (root != drive && !folder.startsWith(root + "/")) other = root;
  if (other.isEmpty()) GTEST_SKIP() << "one drive only";
  drives.ChooseDrive(other);
  EXPECT_EQ(list.Directory(), other);
  EXPECT_EQ(drives.Drive(), other);
  drives.ChooseDrive(drive);
  EXPECT_EQ(list.Directory(), folder);
  EXPECT_EQ(drives.Drive(), drive);
}

}  // namespace
}  // namespace tarvil::test
