#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>

#include "core/WindowHelpers.h"
#include "gateway/GatewayFixture.h"
#include "shell/MenuTable.h"

namespace {

// The columns of a widget's picture that hold anything but its background
// (the colour most often seen on its top row).
std::vector<bool> InkColumns(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    std::map<QRgb, int> top;
    for (int x = 0; x < image.width(); ++x) ++top[image.pixel(x, 0)];
    const QRgb background =
        std::max_element(top.begin(), top.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    std::vector<bool> ink(size_t(image.width()), false);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background) ink[size_t(x)] = true;
    return ink;
}

}  // namespace

// The two range boxes stand in the blank gaps of the copy caption: in each
// font the caption keeps its text, no box covers a letter of it (its picture
// drawn without the boxes has no ink under either box), "through" stands
// between the boxes, and the second box ends before the Copy button.
TEST_F(GatewayTest, TheCopyRangeBoxesCoverNoLetterOfTheirCaption) {
    const QFont original = QApplication::font();
    // The design font, and others it may fall back to on another desktop.
    const struct {
        const char* family;
        double points;
    } fonts[] = {
        {nullptr, 8.25}, {"DejaVu Sans", 8.25}, {"DejaVu Sans", 9}, {"Serif", 9}, {nullptr, 7}};
    for (const auto& f : fonts) {
        QFont font = DesignFont();
        if (f.family) font.setFamily(QString::fromLatin1(f.family));
        font.setPointSizeF(f.points);
        SCOPED_TRACE(font.toString().toStdString());
        QApplication::setFont(font);
        if (gateway) {
            form->RunMenuItem(MenuId::Systems, 4);
            gateway = qobject_cast<KX_GEN_LQT6655*>(form->LastOpenedWindow());
        } else {
            OpenGateway();
        }
        ASSERT_TRUE(gateway);
        QLabel* label = gateway->lblCopyMessage;
        EXPECT_EQ(label->text(),
                  "Copy Selected Activation to Activations           through           ");
        QWidget* boxes[] = {gateway->txtActivationFromID, gateway->txtActivationToID};
        for (QWidget* box : boxes) box->hide();
        const std::vector<bool> ink = InkColumns(label);
        for (QWidget* box : boxes) box->show();
        int previousRight = 0;
        for (QWidget* box : boxes) {
            const int left = box->x() - label->x();
            const int right = left + box->width();
            ASSERT_GE(left, 0);
            ASSERT_LE(right, int(ink.size()));
            for (int x = left; x < right; ++x) EXPECT_FALSE(ink[size_t(x)]) << "column " << x;
            // Letters stand before the box: the caption's words, then
            // "through".
            EXPECT_TRUE(std::find(ink.begin() + previousRight, ink.begin() + left, true) !=
                        ink.begin() + left);
            previousRight = right;
        }
        EXPECT_LT(gateway->txtActivationToID->geometry().right(),
                  gateway->cmdCopyActivation->geometry().left());
        gateway->close();
    }
    QApplication::setFont(original);
}
