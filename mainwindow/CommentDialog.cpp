/*
 * Stacks a plain-text editor, a wrapped note and the OK and Cancel buttons once, so that one
 * dialog serves any number of uses: the caller fills it with Show, which does not open the window,
 * runs it modally and then reads the text with Comment.
 */
#include "mainwindow/CommentDialog.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "mainwindow/OkCancelButtons.h"

namespace tarvil {

CommentDialog::CommentDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("CommentDialog");
  auto* layout = new QVBoxLayout(this);
  CommentEdit = new QPlainTextEdit(this);
  CommentEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  CommentEdit->setMinimumSize(480, 220);
  EncodingLabel = new QLabel(this);
  EncodingLabel->setWordWrap(true);
  QDialogButtonBox* buttons = OkCancelButtons(this);
  layout->addWidget(CommentEdit);
  layout->addWidget(EncodingLabel);
  layout->addWidget(buttons);
}

void CommentDialog::Show(const QString& archiveName, const QString& comment,
                         const QString& encodingNote) {
  setWindowTitle(tr("Comment of %1").arg(archiveName));
  CommentEdit->setPlainText(comment);
  EncodingLabel->setText(encodingNote);
  CommentEdit->setFocus();
}

// QPlainTextEdit gives lines back separated by "\n" alone, so a caller that needs CR LF has to put
// it back.
QString CommentDialog::Comment() const {
  return CommentEdit->toPlainText();
}

}  // namespace tarvil
