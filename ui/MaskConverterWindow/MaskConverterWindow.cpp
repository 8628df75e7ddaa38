#include "MaskConverterWindow.h"

#include <algorithm>

#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include "AppIcon.h"
#include "ControlTable.h"
#include "Dialogs.h"
#include "MaskConverterInput.h"
#include "InputBoxUse.h"
#include "MaskPrefixText.h"
#include "Messages.h"
#include "ResultBox.h"
#include "WindowText.h"
#include "classful/MaskConverter.h"

namespace quorvel {

namespace {

// clang-format off
const ControlRow kControls[] = {
    {"Label4",  ControlKind::Label,   nullptr, "您输入下列3行的任意一行，即可计算出另外两行", 360, 480, 4335, 255, Bold},
    // Each result box is created before its input box so that the input box lies over it.
    {"Option1", ControlKind::Option,  nullptr, "十进制子网掩码：", 360, 1080, 1815, 180},
    {"Text10",  ControlKind::Locked,  nullptr, "", 2280, 1080, 1095, 270},
    {"Text11",  ControlKind::Locked,  nullptr, "", 3720, 1080, 1095, 270},
    {"Text12",  ControlKind::Locked,  nullptr, "", 5160, 1080, 1095, 270},
    {"Text13",  ControlKind::Locked,  nullptr, "", 6600, 1080, 1215, 270},
    {"Text1",   ControlKind::TextBox, nullptr, "", 2280, 1080, 1095, 270},
    {"Text2",   ControlKind::TextBox, nullptr, "", 3720, 1080, 1095, 270},
    {"Text3",   ControlKind::TextBox, nullptr, "", 5160, 1080, 1095, 270},
    {"Text4",   ControlKind::TextBox, nullptr, "", 6600, 1080, 1215, 270},
    {"Option2", ControlKind::Option,  nullptr, "二进制子网掩码：", 360, 1800, 1815, 255},
    {"Text14",  ControlKind::Locked,  nullptr, "", 2280, 1800, 1095, 270},
    {"Text15",  ControlKind::Locked,  nullptr, "", 3720, 1800, 1095, 270},
    {"Text16",  ControlKind::Locked,  nullptr, "", 5160, 1800, 1095, 270},
    {"Text17",  ControlKind::Locked,  nullptr, "", 6600, 1800, 1215, 270},
    {"Text5",   ControlKind::TextBox, nullptr, "", 2280, 1800, 1095, 270},
    {"Text6",   ControlKind::TextBox, nullptr, "", 3720, 1800, 1095, 270},
    {"Text7",   ControlKind::TextBox, nullptr, "", 5160, 1800, 1095, 270},
    {"Text8",   ControlKind::TextBox, nullptr, "", 6600, 1800, 1215, 270},
    {"Option3", ControlKind::Option,  nullptr, "子网掩码1的位数：", 360, 2520, 1935, 255},
    {"Text18",  ControlKind::Locked,  nullptr, "", 2280, 2520, 1815, 270, DefaultFont},
    {"Text9",   ControlKind::TextBox, nullptr, "", 2280, 2520, 1815, 270},
    {"Command1", ControlKind::Button, nullptr, "转换", 4320, 2500, 1695, 375},
    {"Command2", ControlKind::Button, nullptr, "清空", 6000, 2500, 1575, 375},
};
// clang-format on

std::string Utf8(const QLineEdit* box)
{
    return box->text().toStdString();
}

std::array<std::string, 4> Texts(const std::array<QLineEdit*, 4>& boxes)
{
    return {Utf8(boxes[0]), Utf8(boxes[1]), Utf8(boxes[2]), Utf8(boxes[3])};
}

bool AllEmpty(const std::array<QLineEdit*, 4>& boxes)
{
    for (const QLineEdit* box : boxes) {
        if (!box->text().isEmpty())
            return false;
    }
    return true;
}

} // namespace

Form2::Form2(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services)
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("子网掩码转换器"));
    setWindowIcon(AppIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips(ClientWidthTwips), Twips(ClientHeightTwips));
    buildControls();

    // Placed over the main window that opened it, or in the middle of the screen.
    const QRect owner = parent ? parent->window()->frameGeometry()
                               : (screen() ? screen()->availableGeometry() : QRect());
    if (owner.isValid()) {
        QPoint place = owner.center() - QPoint(width() / 2, height() / 2);
        // Over a main window that reaches past the screen's top, the title bar stays on it.
        if (screen()) {
            const QRect area = screen()->availableGeometry();
            place = QPoint(qMax(place.x(), area.x()), qMax(place.y(), area.y()));
        }
        move(place);
    }

    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &Form2::focusWindowChanged);
    Text1->setFocus();
    InstallForm2InputBehaviour(this);
}

void Form2::buildControls()
{
    const auto c = BuildControls(this, kControls);
    Label4 = Control<QLabel>(c, "Label4");
    Option1 = Control<QRadioButton>(c, "Option1");
    Option2 = Control<QRadioButton>(c, "Option2");
    Option3 = Control<QRadioButton>(c, "Option3");
    Text1 = Control<QLineEdit>(c, "Text1");
    Text2 = Control<QLineEdit>(c, "Text2");
    Text3 = Control<QLineEdit>(c, "Text3");
    Text4 = Control<QLineEdit>(c, "Text4");
    Text5 = Control<QLineEdit>(c, "Text5");
    Text6 = Control<QLineEdit>(c, "Text6");
    Text7 = Control<QLineEdit>(c, "Text7");
    Text8 = Control<QLineEdit>(c, "Text8");
    Text9 = Control<QLineEdit>(c, "Text9");
    Text10 = Control<QLineEdit>(c, "Text10");
    Text11 = Control<QLineEdit>(c, "Text11");
    Text12 = Control<QLineEdit>(c, "Text12");
    Text13 = Control<QLineEdit>(c, "Text13");
    Text14 = Control<QLineEdit>(c, "Text14");
    Text15 = Control<QLineEdit>(c, "Text15");
    Text16 = Control<QLineEdit>(c, "Text16");
    Text17 = Control<QLineEdit>(c, "Text17");
    Text18 = Control<QLineEdit>(c, "Text18");
    Command1 = Control<QPushButton>(c, "Command1");
    Command2 = Control<QPushButton>(c, "Command2");

    // A result box shows a ten-digit value whole, such as the binary 1100100000 of 800 or the
    // decimal 2147483647 of 31 ones; a longer one shows its leading digits.
    FitResultFont({Text10, Text11, Text12, Text13}, 10);
    FitResultFont({Text14, Text15, Text16, Text17}, 10);

    QPalette black = Label4->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    Label4->setPalette(black);

    // A result box lies under its input box while that one is shown; reached by Tab it would
    // take the focus out of sight, so it only takes the focus when clicked (to copy from it).
    const QList<QWidget*> tabOrder = {Text1,    Text2,  Text3,  Text4,    Text5,   Text6,
                                      Text7,    Text8,  Text9,  Command1, Option1, Option2,
                                      Command2, Text10, Text11, Text12,   Text13,  Text14,
                                      Text15,   Text16, Text17, Text18,   Option3};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    for (QLineEdit* result :
         {Text10, Text11, Text12, Text13, Text14, Text15, Text16, Text17, Text18})
        result->setFocusPolicy(Qt::ClickFocus);

    // Selected from code or by the user, an option sets up its row; clicking the option that is
    // already selected changes nothing, so what was typed there stays.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option3_Click();
    });
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
}

// --- activation ---

// The converter resets to the decimal row when the user comes back to it from another of the
// program's windows. Its own message boxes and a trip to another application are not a return:
// the window regaining the focus from them must not throw away what the user typed.
bool Form2::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_cameBack) {
        m_cameBack = false;
        Form_Activate();
    }
    return QWidget::event(event);
}

void Form2::focusWindowChanged(QWindow* focus)
{
    if (focus && !ownsWindow(focus))
        m_cameBack = true;
}

bool Form2::ownsWindow(const QWindow* window) const
{
    const QWindow* own = windowHandle();
    for (const QWindow* w = window; w; w = w->transientParent()) {
        if (w == own)
            return true;
    }
    return false;
}

// Selecting Option1 sets up the decimal row only when it was not selected already.
void Form2::Form_Activate()
{
    Option1->setChecked(true);
}

// --- mode set-up ---

void Form2::setUpRow(std::initializer_list<QLineEdit*> row)
{
    const std::array<QLineEdit*, 9> inputs = {Text1, Text2, Text3, Text4, Text5,
                                              Text6, Text7, Text8, Text9};
    for (QLineEdit* box : inputs)
        box->show();
    for (QLineEdit* box : inputs)
        box->clear();
    for (QLineEdit* box : row)
        SetInputBoxInUse(box, true);
    for (QLineEdit* box : inputs) {
        if (std::find(row.begin(), row.end(), box) == row.end())
            SetInputBoxInUse(box, false);
    }
}

void Form2::Option1_Click()
{
    setUpRow({Text1, Text2, Text3, Text4});
}

void Form2::Option2_Click()
{
    setUpRow({Text5, Text6, Text7, Text8});
}

void Form2::Option3_Click()
{
    setUpRow({Text9});
}

// --- convert and clear ---

void Form2::Command1_Click()
{
    if (Option1->isChecked() && AllEmpty(decimalInputs()))
        return;
    if (Option2->isChecked() && AllEmpty(binaryInputs()))
        return;
    if (Option3->isChecked() && Text9->text().isEmpty()) {
        m_services.dialogs->ok(this,
                               QString::fromStdString(WindowText({ProblemCode::PrefixMissing})),
                               QString::fromUtf8(msg::CaptionError), DialogIcon::Exclamation);
        return;
    }
    // Whatever the row, an empty decimal box becomes 0; outside the decimal row those boxes are
    // hidden next anyway.
    for (QLineEdit* box : decimalInputs()) {
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
    }
    if (Option2->isChecked())
        convertBinary();
    else if (Option3->isChecked())
        convertPrefix();
    else
        convertDecimal();
}

void Form2::convertDecimal()
{
    for (QLineEdit* box : {Text5, Text6, Text7, Text8, Text9})
        box->hide();
    showResults(ConvertDecimalRow(Texts(decimalInputs()), results()).results);
}

void Form2::convertBinary()
{
    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text9})
        box->hide();
    showResults(ConvertBinaryRow(Texts(binaryInputs()), results()));
}

void Form2::convertPrefix()
{
    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8})
        box->hide();
    showResults(ConvertPrefixRow(Utf8(Text9), results()));
}

// A conversion starts from what the result boxes show: a step that cannot be done leaves its
// box as it was. The prefix box is never read back: a conversion either writes it or leaves it.
MaskResults Form2::results() const
{
    MaskResults r;
    r.decimal = Texts({Text10, Text11, Text12, Text13});
    r.binary = Texts({Text14, Text15, Text16, Text17});
    return r;
}

void Form2::showResults(const MaskResults& results)
{
    const std::array<QLineEdit*, 4> decimal = {Text10, Text11, Text12, Text13};
    const std::array<QLineEdit*, 4> binary = {Text14, Text15, Text16, Text17};
    for (std::size_t i = 0; i < 4; ++i) {
        ShowResult(binary[i], QString::fromStdString(results.binary[i]));
        ShowResult(decimal[i], QString::fromStdString(results.decimal[i]));
    }
    // The prefix row leaves the prefix box as it is.
    ShowResult(Text18, results.prefix ? QString::fromStdString(MaskPrefixText(*results.prefix))
                                      : Text18->text());
}

void Form2::Command2_Click()
{
    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10,
                           Text11, Text12, Text13, Text14, Text15, Text16, Text17, Text18})
        box->clear();
}

} // namespace quorvel
