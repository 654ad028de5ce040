/*
 * Lays out the about box: an icon, a column of seven labels in one common font size, and a single
 * button. The constructor makes the widgets, then evens out the font, and calls FormCreate last
 * because that fills Image1. The button and Escape end the same way, through Button1Click, so the
 * dialog's result is a rejection.
 */
#include "dialogs/about.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "toolkit/Desktop.h"

namespace tarvil {

namespace {

// Wrapping and top alignment let the taller labels hold two lines; the parent owns the label.
QLabel* Label(QWidget* parent, const QString& text, int x, int y, int w, int h) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, w, h);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : TFixedDialog(parent, 264, 211) {
  setWindowTitle(tr("About Tarvil..."));

  Image1 = new QLabel(this);
  Image1->setGeometry(4, 8, 32, 32);
  Label1 = Label(this, QStringLiteral("Tarvil Archive Manager"), 48, 8, 118, 13);
  Label2 = Label(this, tr("Free ZIP manager, with its source code"), 48, 29, 198, 13);
  Label3 = Label(this, tr("Designed for Windows 3.1x with Win32s 1.3:"), 48, 51, 212, 13);
  Label4 = Label(this, tr("compatible with Win9x / Win2000 / WinME"), 48, 64, 206, 13);
  Label5 =
      Label(this, tr("Copyright \u00A9 the authors of\nTarvil Archive Manager"), 48, 88, 201, 25);
  Label6 = Label(this, tr("ZIPENG and UNZENG are built on these open-source libraries:"), 48, 120,
                 209, 33);
  Label7 = Label(this, tr("libzip, libdeflate and zlib"), 48, 152, 179, 13);

  // One size for the whole column, the largest at which every label fits.
  QLabel* column[] = {Label1, Label2, Label3, Label4, Label5, Label6, Label7};
  int size = 11;
  // FitText may leave each label at its own size, so the smallest is kept and set on all
  // afterwards: results of 11, 9 and 10 give 9 throughout.
  for (QLabel* label : column) size = qMin(size, FitText(label));
  QFont font = DialogFont();
  font.setPixelSize(size);
  for (QLabel* label : column) label->setFont(font);

  Button1 = new QPushButton(tr("OK"), this);
  Button1->setGeometry(152, 176, 105, 24);
  Button1->setDefault(true);
  SetCancelButton(Button1);
  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });

  FormCreate();
}

void TAboutBox::FormCreate() {
  QIcon icon = QApplication::windowIcon();
  // Stands in when the application has set no window icon.
  if (icon.isNull()) icon = QIcon(":/icons/tarvil.svg");
  if (!icon.isNull()) Image1->setPixmap(icon.pixmap(32, 32));
}

void TAboutBox::Button1Click() {
  reject();
}

}  // namespace tarvil
