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

MaskConverterWindow::MaskConverterWindow(const Services& services, QWidget* parent)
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

    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &MaskConverterWindow::focusWindowChanged);
    decimalOctet1Edit->setFocus();
    InstallMaskConverterInputBehaviour(this);
}

void MaskConverterWindow::buildControls()
{
    const auto c = BuildControls(this, kControls);
    instructionLabel = Control<QLabel>(c, "Label4");
    decimalOption = Control<QRadioButton>(c, "Option1");
    binaryOption = Control<QRadioButton>(c, "Option2");
    prefixOption = Control<QRadioButton>(c, "Option3");
    decimalOctet1Edit = Control<QLineEdit>(c, "Text1");
    decimalOctet2Edit = Control<QLineEdit>(c, "Text2");
    decimalOctet3Edit = Control<QLineEdit>(c, "Text3");
    decimalOctet4Edit = Control<QLineEdit>(c, "Text4");
    binaryOctet1Edit = Control<QLineEdit>(c, "Text5");
    binaryOctet2Edit = Control<QLineEdit>(c, "Text6");
    binaryOctet3Edit = Control<QLineEdit>(c, "Text7");
    binaryOctet4Edit = Control<QLineEdit>(c, "Text8");
    prefixEdit = Control<QLineEdit>(c, "Text9");
    decimalOctet1Result = Control<QLineEdit>(c, "Text10");
    decimalOctet2Result = Control<QLineEdit>(c, "Text11");
    decimalOctet3Result = Control<QLineEdit>(c, "Text12");
    decimalOctet4Result = Control<QLineEdit>(c, "Text13");
    binaryOctet1Result = Control<QLineEdit>(c, "Text14");
    binaryOctet2Result = Control<QLineEdit>(c, "Text15");
    binaryOctet3Result = Control<QLineEdit>(c, "Text16");
    binaryOctet4Result = Control<QLineEdit>(c, "Text17");
    prefixResult = Control<QLineEdit>(c, "Text18");
    convertButton = Control<QPushButton>(c, "Command1");
    clearButton = Control<QPushButton>(c, "Command2");

    // A result box shows a ten-digit value whole, such as the binary 1100100000 of 800 or the
    // decimal 2147483647 of 31 ones; a longer one shows its leading digits.
    FitResultFont(
        {decimalOctet1Result, decimalOctet2Result, decimalOctet3Result, decimalOctet4Result}, 10);
    FitResultFont({binaryOctet1Result, binaryOctet2Result, binaryOctet3Result, binaryOctet4Result},
                  10);

    QPalette black = instructionLabel->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    instructionLabel->setPalette(black);

    // A result box lies under its input box while that one is shown; reached by Tab it would
    // take the focus out of sight, so it only takes the focus when clicked (to copy from it).
    const QList<QWidget*> tabOrder = {
        decimalOctet1Edit,   decimalOctet2Edit,   decimalOctet3Edit,   decimalOctet4Edit,
        binaryOctet1Edit,    binaryOctet2Edit,    binaryOctet3Edit,    binaryOctet4Edit,
        prefixEdit,          convertButton,       decimalOption,       binaryOption,
        clearButton,         decimalOctet1Result, decimalOctet2Result, decimalOctet3Result,
        decimalOctet4Result, binaryOctet1Result,  binaryOctet2Result,  binaryOctet3Result,
        binaryOctet4Result,  prefixResult,        prefixOption};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    for (QLineEdit* result : {decimalOctet1Result, decimalOctet2Result, decimalOctet3Result,
                              decimalOctet4Result, binaryOctet1Result, binaryOctet2Result,
                              binaryOctet3Result, binaryOctet4Result, prefixResult})
        result->setFocusPolicy(Qt::ClickFocus);

    // Selected from code or by the user, an option sets up its row; clicking the option that is
    // already selected changes nothing, so what was typed there stays.
    connect(decimalOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            onDecimalChosen();
    });
    connect(binaryOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            onBinaryChosen();
    });
    connect(prefixOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            onPrefixChosen();
    });
    connect(convertButton, &QPushButton::clicked, this, &MaskConverterWindow::onConvertClicked);
    connect(clearButton, &QPushButton::clicked, this, &MaskConverterWindow::onClearClicked);
}

// --- activation ---

// The converter resets to the decimal row when the user comes back to it from another of the
// program's windows. Its own message boxes and a trip to another application are not a return:
// the window regaining the focus from them must not throw away what the user typed.
bool MaskConverterWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_cameBack) {
        m_cameBack = false;
        onActivated();
    }
    return QWidget::event(event);
}

void MaskConverterWindow::focusWindowChanged(QWindow* focus)
{
    if (focus && !ownsWindow(focus))
        m_cameBack = true;
}

bool MaskConverterWindow::ownsWindow(const QWindow* window) const
{
    const QWindow* own = windowHandle();
    for (const QWindow* w = window; w; w = w->transientParent()) {
        if (w == own)
            return true;
    }
    return false;
}

// Selecting decimalOption sets up the decimal row only when it was not selected already.
void MaskConverterWindow::onActivated()
{
    decimalOption->setChecked(true);
}

// --- mode set-up ---

void MaskConverterWindow::setUpRow(std::initializer_list<QLineEdit*> row)
{
    const std::array<QLineEdit*, 9> inputs = {
        decimalOctet1Edit, decimalOctet2Edit, decimalOctet3Edit,
        decimalOctet4Edit, binaryOctet1Edit,  binaryOctet2Edit,
        binaryOctet3Edit,  binaryOctet4Edit,  prefixEdit};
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

void MaskConverterWindow::onDecimalChosen()
{
    setUpRow({decimalOctet1Edit, decimalOctet2Edit, decimalOctet3Edit, decimalOctet4Edit});
}

void MaskConverterWindow::onBinaryChosen()
{
    setUpRow({binaryOctet1Edit, binaryOctet2Edit, binaryOctet3Edit, binaryOctet4Edit});
}

void MaskConverterWindow::onPrefixChosen()
{
    setUpRow({prefixEdit});
}

// --- convert and clear ---

void MaskConverterWindow::onConvertClicked()
{
    if (decimalOption->isChecked() && AllEmpty(decimalInputs()))
        return;
    if (binaryOption->isChecked() && AllEmpty(binaryInputs()))
        return;
    if (prefixOption->isChecked() && prefixEdit->text().isEmpty()) {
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
    if (binaryOption->isChecked())
        convertBinary();
    else if (prefixOption->isChecked())
        convertPrefix();
    else
        convertDecimal();
}

void MaskConverterWindow::convertDecimal()
{
    for (QLineEdit* box :
         {binaryOctet1Edit, binaryOctet2Edit, binaryOctet3Edit, binaryOctet4Edit, prefixEdit})
        box->hide();
    showResults(ConvertDecimalRow(Texts(decimalInputs()), results()).results);
}

void MaskConverterWindow::convertBinary()
{
    for (QLineEdit* box :
         {decimalOctet1Edit, decimalOctet2Edit, decimalOctet3Edit, decimalOctet4Edit, prefixEdit})
        box->hide();
    showResults(ConvertBinaryRow(Texts(binaryInputs()), results()));
}

void MaskConverterWindow::convertPrefix()
{
    for (QLineEdit* box :
         {decimalOctet1Edit, decimalOctet2Edit, decimalOctet3Edit, decimalOctet4Edit,
          binaryOctet1Edit, binaryOctet2Edit, binaryOctet3Edit, binaryOctet4Edit})
        box->hide();
    showResults(ConvertPrefixRow(Utf8(prefixEdit), results()));
}

// A conversion starts from what the result boxes show: a step that cannot be done leaves its
// box as it was. The prefix box is never read back: a conversion either writes it or leaves it.
MaskResults MaskConverterWindow::results() const
{
    MaskResults r;
    r.decimal =
        Texts({decimalOctet1Result, decimalOctet2Result, decimalOctet3Result, decimalOctet4Result});
    r.binary =
        Texts({binaryOctet1Result, binaryOctet2Result, binaryOctet3Result, binaryOctet4Result});
    return r;
}

void MaskConverterWindow::showResults(const MaskResults& results)
{
    const std::array<QLineEdit*, 4> decimal = {decimalOctet1Result, decimalOctet2Result,
                                               decimalOctet3Result, decimalOctet4Result};
    const std::array<QLineEdit*, 4> binary = {binaryOctet1Result, binaryOctet2Result,
                                              binaryOctet3Result, binaryOctet4Result};
    for (std::size_t i = 0; i < 4; ++i) {
        ShowResult(binary[i], QString::fromStdString(results.binary[i]));
        ShowResult(decimal[i], QString::fromStdString(results.decimal[i]));
    }
    // The prefix row leaves the prefix box as it is.
    ShowResult(prefixResult, results.prefix
                                 ? QString::fromStdString(MaskPrefixText(*results.prefix))
                                 : prefixResult->text());
}

void MaskConverterWindow::onClearClicked()
{
    for (QLineEdit* box :
         {decimalOctet1Edit, decimalOctet2Edit, decimalOctet3Edit, decimalOctet4Edit,
          binaryOctet1Edit, binaryOctet2Edit, binaryOctet3Edit, binaryOctet4Edit, prefixEdit,
          decimalOctet1Result, decimalOctet2Result, decimalOctet3Result, decimalOctet4Result,
          binaryOctet1Result, binaryOctet2Result, binaryOctet3Result, binaryOctet4Result,
          prefixResult})
        box->clear();
}

} // namespace quorvel
