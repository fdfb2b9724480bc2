#pragma once
// The pieces the scale and tuning windows build alike: the logo header, labels, picture buttons
// and their drawn save and delete pictures.
#include <QIcon>
#include <QRect>
#include <QString>

class QDialog;
class QLabel;
class QToolButton;
class QWidget;

namespace scales_layout {
QLabel* NewLabel(QWidget* parent, const QString& text, const QRect& place);
QToolButton* PictureButton(QWidget* parent, const QIcon& icon, const QRect& place,
                           const QString& tip = QString());
QIcon SaveIcon();
QIcon DeleteIcon();

// The window's fixed frame with its title, and the white band across its top with the logo
// (imgLogo) at its left and the two rules under it.
struct LogoHeader {
    QWidget* band;
    QLabel* logo;
};
LogoHeader BuildManagerFrame(QDialog* window, const QString& title, int widthTwips,
                             int heightTwips);
} // namespace scales_layout
