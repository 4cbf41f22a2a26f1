// The yardstick for start-up time and memory: the program's main window built
// the plain Qt way, with the same controls at the same places. Both cards and
// six start faces are loaded by QPixmap from their JPEG files and scaled
// smoothly to their rectangles; 26 flat buttons over the cards, 4 tool
// buttons, 12 labels, a status bar and a check box, in a fixed 845 x 633
// window with the program's font. FirstPaintExit ends it after its first
// painting, as it ends the program's own driver. Run it in a folder that holds
// the sample faces (dice/).

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QWidget>

namespace {

QLabel *picture(const QString &file, const QRect &rect, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setGeometry(rect);
    label->setPixmap(
        QPixmap(file).scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return label;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kravix: The Boardgame & Expansion - Dice Simulator "));
    window.setFixedSize(845, 633);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    window.setFont(font);

    auto *dice = new QGroupBox(QStringLiteral("Dice"), &window);
    dice->setGeometry(0, 0, 845, 73);
    const struct {
        const char *file;
        int left;
    } faces[] = {{"dice/yellow_side_1.jpg", 64}, {"dice/red_side_2.jpg", 192},
                 {"dice/blue_side_3.jpg", 312},  {"dice/blue_side_4.jpg", 440},
                 {"dice/green_side_5.jpg", 576}, {"dice/green_side_6.jpg", 712}};
    for (const auto &face : faces)
        picture(QString::fromLatin1(face.file), QRect(face.left, 16, 48, 48), dice);
    for (const QRect &rect : {QRect(8, 16, 16, 16), QRect(824, 16, 15, 16), QRect(8, 48, 16, 16),
                              QRect(824, 48, 16, 16)})
        (new QToolButton(dice))->setGeometry(rect);
    const char *const colours[] = {"Yellow", "Red", "Blue", "Blue", "Green", "Green"};
    const int labelLefts[] = {120, 248, 368, 496, 632, 768};
    for (int i = 0; i < 6; ++i) {
        auto *key = new QLabel(QStringLiteral("(F%1)").arg(i + 1), dice);
        key->adjustSize();
        key->move(labelLefts[i], 48);
        auto *colour = new QLabel(QString::fromLatin1(colours[i]), dice);
        colour->adjustSize();
        colour->move(labelLefts[i], 36);
    }

    auto *attack = new QGroupBox(&window);
    attack->setFlat(true);
    attack->setGeometry(0, 73, 845, 560);
    picture(QStringLiteral(KRAVIX_WEAPONS_CARD), QRect(432, 0, 417, 545), attack);
    picture(QStringLiteral(KRAVIX_MONSTERS_CARD), QRect(2, 8, 423, 529), attack);
    const QRect buttons[] = {
        {8, 16, 91, 119},    {114, 16, 91, 119},  {219, 16, 91, 119},  {328, 16, 88, 119},
        {8, 144, 91, 120},   {114, 144, 90, 120}, {219, 144, 91, 120}, {327, 144, 89, 120},
        {60, 274, 91, 120},  {166, 274, 91, 120}, {273, 274, 91, 120}, {60, 405, 91, 120},
        {166, 405, 91, 120}, {272, 405, 91, 120}, {443, 8, 85, 161},   {544, 8, 85, 161},
        {646, 8, 86, 161},   {750, 8, 86, 161},   {443, 186, 85, 161}, {544, 186, 85, 161},
        {648, 186, 85, 161}, {750, 186, 85, 161}, {443, 367, 85, 164}, {544, 368, 85, 164},
        {646, 368, 85, 164}, {750, 368, 82, 164}};
    for (const QRect &rect : buttons) {
        auto *button = new QPushButton(attack);
        button->setFlat(true);
        button->setGeometry(rect);
    }
    auto *status = new QStatusBar(attack);
    status->setSizeGripEnabled(false);
    status->setGeometry(1, 540, 843, 19);
    auto *sound = new QCheckBox(QStringLiteral("Sound FX"), attack);
    sound->setChecked(true);
    sound->setGeometry(769, 544, 72, 14);

    window.show();
    return app.exec();
}
