/*
 * Builds and runs the main window: a tree pane beside an MDI document area whose sub-windows are
 * the pages, with menus, a toolbar and a status bar whose panels show the port, the date and the
 * time. The constructor wires the window into shared services: the form registry's child host, the
 * session dialog host and the version-switch hooks. The destructor takes each of them back, so no
 * module keeps calling a deleted window. MDIForm_Load then sets which items show from the
 * test-data, factory and lock globals, and loads the texts, the tree and the first document. A
 * close runs MDIForm_Unload, which may ask to save and can refuse the close; an activation after a
 * language change rebuilds the texts and reopens the channel page.
 */
#include "shell/frmMain.h"

#include "data/ConfigFiles.h"
#include "data/ModFun.h"
#include "data/ModFunLang.h"
#include "data/ModVerionMana.h"
#include "data/ProgramSettings.h"
#include "data/RadioData.h"
#include "data/widgets/FormHelpers.h"
#include "link/ModComm.h"
#include "link/RadioCommands.h"
#include "link/widgets/DialogHost.h"
#include "platform/App.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/serial/SerialControl.h"
#include "platform/widgets/FormLoader.h"
#include "shell/pictures/Pictures.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTime>
#include <QToolBar>
#include <QTreeWidget>

using ModFunLang::GetLangText;

// RunChannelEdit writes this and TimerCHEdit_Timer reads it when the edit timer fires;
// MDIForm_Load resets it to 0.
qint16 gCHEditCmd = 0;

// The pictures are built into the shell library; this keeps them in the
// program.
static void InitPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace {

// A QPointer turns null once the window is deleted, and the window deletes itself on close, so
// Instance and LoadMain never hand out a deleted window.
QPointer<frmMain> gMain;

} // namespace

frmMain* frmMain::Instance() {
    return gMain;
}

// The constructor sets gMain, so a second call returns the same window instead of building
// another.
frmMain* frmMain::LoadMain() {
    if (gMain) return gMain;
    auto* w = new frmMain;
    w->show();
    return w;
}

void frmMain::SetEditCommandsUpdater(EditCommandsUpdater updater) {
    editCommandsUpdater_ = std::move(updater);
}

// A loaded window refreshes its commands at once, because whether the channel edit commands are
// offered follows the runner.
void frmMain::SetChannelEditRunner(ChannelEditRunner runner) {
    channelEditRunner_ = std::move(runner);
    if (gMain) gMain->RefreshCommands();
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    InitPictures();
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QPixmap::fromImage(Pictures::AppIcon(64))));
    gMain = this;

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    BuildTreePane();
    row->addWidget(Picture1);
    mdi_ = new QMdiArea(central);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Stretch 1 gives the document area all the width the tree pane leaves.
    row->addWidget(mdi_, 1);
    setCentralWidget(central);

    // Item, ToolButton and panels_ look into what these build, so they must run before the
    // connections below and before MDIForm_Load.
    BuildMenus();
    BuildToolbar();
    BuildStatusBar();

    const struct {
        QTimer* timer;
        const char* name;
        int interval;
    } timers[] = {
        {&timerCHEdit_, "TimerCHEdit", 20},
        {&newDocTimer_, "NewDocTimer", 100},
    };
    // Both timers are single-shot: each fires once per start, and a start while one is running
    // begins the count again.
    for (const auto& t : timers) {
        t.timer->setObjectName(QLatin1String(t.name));
        t.timer->setInterval(t.interval);
        t.timer->setSingleShot(true);
    }
    connect(&newDocTimer_, &QTimer::timeout, this, &frmMain::NewDocTimer_Timer);
    connect(&timerCHEdit_, &QTimer::timeout, this, &frmMain::TimerCHEdit_Timer);
    // The clock repeats every second to keep the date and time panels current.
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &frmMain::UpdateClock);
    clock_.start();

    radioCommands_ = new RadioCommands(this);
    // The session host gets a raw pointer to the DialogHost that dialogHost_ owns; the destructor
    // resets it to null before that member is destroyed.
    dialogHost_ = std::make_unique<DialogHost>(this);
    ModComm::SetSessionHost(dialogHost_.get());
    connect(Item("mnuReadFromRadio"), &QAction::triggered, radioCommands_,
            &RadioCommands::mnuReadFromRadio_Click);
    connect(Item("mnuWriteToRadio"), &QAction::triggered, radioCommands_,
            &RadioCommands::mnuWriteToRadio_Click);
    connect(Item("MnuLocalInfo"), &QAction::triggered, radioCommands_,
            &RadioCommands::mnuRadioInfo_Click);

    Platform::Forms::Register(this);
    // Each page opened through the registry becomes an MDI sub-window that deletes itself on
    // close, loses the window keys that clash with the menus, and shows at once; the second
    // function cascades the pages.
    Platform::Forms::SetChildHost({[this](QWidget* form) {
                                       Platform::Forms::Register(form);
                                       QMdiSubWindow* sub = mdi_->addSubWindow(form);
                                       sub->setAttribute(Qt::WA_DeleteOnClose);
                                       KeepMenuKeys(sub);
                                       sub->show();
                                       form->show();
                                   },
                                   [this] { mdi_->cascadeSubWindows(); }});
    ModFun::InstallWindowOps();
    // A version switch runs these in order: ask to save (false stops the switch), close the serial
    // port, then close this window; leavingWithoutQuestion_ makes MDIForm_Unload skip the save
    // question on that close.
    ModVerionMana::SetSwitchHooks({[this] { return AskSaveBeforeSwitch(); },
                                   [] { ModComm::MSComm1().Close(); },
                                   [this] {
                                       leavingWithoutQuestion_ = true;
                                       close();
                                   }});

    // Runs last, once the menus, toolbar, timers and radioCommands_ exist, since it hides items,
    // stops timers and loads the first document.
    MDIForm_Load();
}

frmMain::~frmMain() {
    // From here on the window is no main window to find.
    Platform::Forms::Unregister(this);
    // Each shared hook that holds this window is cleared, so later calls from the modules find
    // nothing rather than a deleted window.
    ModComm::SetSessionHost(nullptr);
    Platform::Forms::SetChildHost({});
    Platform::Forms::SetWindowOps({});
    ModVerionMana::SetSwitchHooks({});
}

// ---------------------------------------------------------------- helpers

QString frmMain::Title() const {
    return GetLangText(12000);
}

// A page's own window keys never take a key of the menus: the desktop's close
// key of a child window may be Ctrl+W as well as Ctrl+F4, and Ctrl+W is Write.
// A page still closes by Ctrl+F4.
void frmMain::KeepMenuKeys(QMdiSubWindow* page) const {
    // Collects the keys of every action added to the main window; each system-menu action of the
    // page keeps only its other keys. A close action with Ctrl+W and Ctrl+F4 keeps Ctrl+F4 when
    // Ctrl+W is a menu key.
    QList<QKeySequence> menuKeys;
    for (const QAction* item : actions())
        menuKeys << item->shortcuts();
    if (QMenu* own = page->systemMenu()) {
        for (QAction* item : own->actions()) {
            QList<QKeySequence> keys = item->shortcuts();
            keys.removeIf([&](const QKeySequence& key) { return menuKeys.contains(key); });
            item->setShortcuts(keys);
        }
    }
}

void frmMain::UpdateClock() {
    // Panels 3 and 4 hold the date and the time; until the status bar has its five panels, a tick
    // does nothing.
    if (panels_.size() < 5) return;
    // digits only, whatever the locale's words for the day and the hour
    panels_[3]->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    panels_[4]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
}

void frmMain::ShowModalForm(const QString& name) {
    QWidget* form = Platform::Forms::Create(name);
    if (!form) return;
    // A QDialog runs modally and is deleted once it returns; then the port panel and the language
    // are brought up to date. Any other form is shown application-modal and deletes itself on
    // close, so the call returns at once.
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        // Passing the Dialog flag with the new parent keeps the dialog a top-level window instead
        // of a child widget of the main window.
        dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
        dialog->exec();
        delete dialog;
        ShowComPort(); // the port that the next session opens
        // the window is active again: a language chosen in the dialog shows now
        MDIForm_Activate();
        return;
    }
    form->setParent(this, Qt::Dialog);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
}

void frmMain::RunChannelEdit(int code) {
    // Pending edits are written and the grid's editing ends before the command runs, 20 ms later,
    // from the event loop. Two calls within 20 ms restart the timer, so only the second code runs.
    SetSaveEditData();
    gCHEditCmd = static_cast<qint16>(code);
    timerCHEdit_.start();
}

void frmMain::TimerCHEdit_Timer() {
    timerCHEdit_.stop();
    if (channelEditRunner_) channelEditRunner_(gCHEditCmd);
}

// ---------------------------------------------------------------- public methods

void frmMain::Change_Language() {
    LoadLanguageTexts();
    LoadTree();
}

bool frmMain::FindWindowByName(const QString& rFrmName) const {
    return Platform::Forms::IsLoaded(rFrmName);
}

void frmMain::CloseCurAllWindows() {
    CommitPendingEdits();
    // Names are gathered first because unloading a form changes the registry's list. Each name is
    // taken once whatever its case, and the main window is never unloaded.
    QStringList names;
    for (QObject* form : Platform::Forms::Loaded()) {
        const QString name = form->objectName();
        if (name.compare(QLatin1String("frmMain"), Qt::CaseInsensitive) != 0 &&
            !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    for (const QString& name : names)
        ModFun::UnloadFormByName(name);
}

void frmMain::ShowCHInfo(bool rShow) {
    // The edit menu and its toolbar buttons show only when asked for and while no lock is set.
    const bool shown = rShow && gLock == 0;
    Item("MnuCHEdit")->setVisible(shown);
    const QList<QAction*> buttons = tbToolBar->actions();
    // Buttons 11 to 19 are counted from 1, so they are list entries 10 to 18; a toolbar of 15
    // actions changes only buttons 11 to 15.
    for (int i = 11; i <= 19 && i <= buttons.size(); ++i)
        buttons[i - 1]->setVisible(shown);
    RefreshCommands();
}

void frmMain::SetSaveEditData() {
    CommitPendingEdits();
    // Each grid page stops editing after its pending value has been committed.
    for (Views::ChannelGrid* grid :
         Platform::Forms::AllAs<Views::ChannelGrid>(QLatin1String(Views::ChannelGrid::kFormName)))
        grid->SetEditDisable();
}

void frmMain::CommitPendingEdits() {
    // The grid first: its open cell belongs to the channel it was opened on,
    // before the detail editor or a page changes anything.
    QList<QPointer<QObject>> forms;
    // The grid pages come first, then the detail editors, each in the registry's order, then every
    // other loaded form except this window.
    for (const char* first : {"frmCommChInfo", "FrmCHInfoEdit"})
        for (QObject* form : Platform::Forms::Loaded())
            if (form->objectName().compare(QLatin1String(first), Qt::CaseInsensitive) == 0)
                forms << form;
    for (QObject* form : Platform::Forms::Loaded())
        if (form != this && !forms.contains(form)) forms << form;
    // A form that an earlier Validate closed is null by now and is skipped.
    for (const QPointer<QObject>& form : forms)
        if (form) Platform::Forms::Validate(form);
}

void frmMain::UpdateEditCommands(int number) {
    if (editCommandsUpdater_) editCommandsUpdater_(this, number);
    RefreshCommands();
}

void frmMain::AllowEditCommands(bool hasData, bool clipboardFull) {
    editHasData_ = hasData;
    editClipboardFull_ = clipboardFull;
    RefreshCommands();
}

void frmMain::PopupEditMenu(const QPoint& globalPos) {
    MnuCHEdit->popup(globalPos);
}

void frmMain::ShowComPort() {
    panels_[2]->setText(GetLangText(12008) + QString::number(gComPort));
}

void frmMain::ShowMainTxt() {
    // For model KL740, band 136 - 174 MHz and file radio.dat, the title is text 12000 followed by
    // [KL740:136 - 174 MHz][, text 12009, then :radio.dat].
    setWindowTitle(GetLangText(12000) + u'[' + gModelName + u':' + gBandText +
                   QStringLiteral("][") + GetLangText(12009) + u':' +
                   ModFun::GetFileName(gDataFileName) + u']');
    Label1->setText(gModelName);
    // The tree's root node is named after the model too.
    if (TreeView1->topLevelItemCount() > 0) TreeView1->topLevelItem(0)->setText(0, Label1->text());
}

void frmMain::LoadBKPic() {
    // The picture is PIC/BK_<language>.jpg under the program folder, so each language can have its
    // own background.
    const QString path =
        Platform::JoinPath(Platform::JoinPath(Platform::AppPath(), QStringLiteral("PIC")),
                           QStringLiteral("BK_%1.jpg").arg(gCurrentLanguage));
    QImage picture;
    // A picture of 2 pixels or less on a side has nothing left to tile once
    // its border pixels are cut away: the background then stays plain.
    if (!picture.load(path) || picture.width() <= 2 || picture.height() <= 2) {
        mdi_->setBackground(palette().brush(QPalette::Dark));
        return;
    }
    // One pixel is cut from each side: a 100 by 80 picture tiles as its inner 98 by 78.
    const QImage tile = picture.copy(1, 1, picture.width() - 2, picture.height() - 2);
    mdi_->setBackground(QBrush(QPixmap::fromImage(tile)));
}

// ---------------------------------------------------------------- load and exit

void frmMain::MDIForm_Load() {
    SetShown(Item("mnuHelpTopic"), gHelpOn);

    // Factory tools: only a program started in test-data mode offers them.
    if (gTestDataOn) {
        if (gFactory == 0) gTestDataOn = false;
        ToolButton("btnFactory")->setVisible(true);
        ToolButton("btnFactory")->setChecked(gFactory != 0);
        ToolButton("btnLock")->setVisible(true);
        ToolButton("btnLock")->setChecked(gLock != 0);
    } else {
        ToolButton("btnFactory")->setVisible(false);
        ToolButton("btnFactory")->setChecked(false);
        ToolButton("btnLock")->setVisible(false);
        ToolButton("btnLock")->setChecked(false);
        gLock = 0;
        gFactory = 0;
    }
    SetShown(Item("mnuTestData"), gTestDataOn);
    // The batch channel command hides while gLock is 1.
    SetShown(Item("MnuCHBatch"), gLock != 1);

    SetShown(Item("MnuTestFre"), false);
    SetShown(Item("MnuRadioFre"), false);
    SetShown(Item("mnuFileEOpen"), false);
    ShowCHInfo(false);

    // No channel edit command or tree drag left over from before runs on the new window.
    timerCHEdit_.stop();
    gCHEditCmd = 0;
    moveTree = false;
    radioCommands_->WaitSaveDataTimer.stop();

    const bool stored = RestoreWindowRect();

    SetShown(Item("mnuWindowTileHorizontal"), false);
    SetShown(Item("mnuWindowTileVertical"), false);
    SetShown(Item("mnuWindowArrangeIcons"), false);

    LoadLanguageTexts();
    LoadTree();
    LoadNewDoc2();
    RefreshCommands();
    // With no stored position, the first showing fits the window to the grid page.
    fitOnShow_ = !stored;
}

void frmMain::MDIForm_Activate() {
    // Only a language change since the last activation acts. gPrevLanguage is updated first, so an
    // activation caused by the reopened page or a dialog returns at once.
    if (gCurrentLanguage == gPrevLanguage) return;
    gPrevLanguage = gCurrentLanguage;
    Change_Language();
    // Open pages were built in the old language, so they close and the channel page opens again.
    CloseCurAllWindows();
    ModFun::ShowChildForm(QStringLiteral("frmCommChInfo"));
}

bool frmMain::MDIForm_Unload() {
    // The window rectangle is stored even when the close is then refused.
    StoreWindowRect();
    if (!leavingWithoutQuestion_) {
        CommitPendingEdits(); // a typed value counts as an edit
        if (ModShowFreFun::IsDataModified()) {
            const int answer = AskSaveChanges();
            // Cancel keeps the window open, and so does Yes when the save fails; No leaves without
            // saving.
            if (answer == Platform::Mb::IdCancel) return false;
            if (answer == Platform::Mb::IdYes && !FileSave()) return false;
        }
    }
    ModComm::EndForExit();           // no session outlives the window
    ModSettings::WriteSettingFile(); // a failure here stops nothing
    return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Once unloaded, a further close is accepted without asking again or ending the session a
    // second time.
    if (unloaded_) {
        event->accept();
        return;
    }
    if (!MDIForm_Unload()) {
        // A refused close clears the flag, so the next close asks again.
        leavingWithoutQuestion_ = false;
        event->ignore();
        return;
    }
    unloaded_ = true;
    clock_.stop();
    event->accept();
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Each time the window becomes active, MDIForm_Activate checks for a language change.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) MDIForm_Activate();
}
