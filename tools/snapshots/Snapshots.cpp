// Renders the interface to PNG files, for people to look at:
//
//   velquin-snapshots --out FOLDER [--language fr|en|es|de]
//
// writes FOLDER/<language>/<light|dark>/<1x|2x>/<piece>.png for every design piece in each of its
// states, the menu header and the About window, and FOLDER/icons/ for the status icon in both
// states at every panel size and the menu tiles of every menu symbol.

#include "about/AboutView.h"
#include "about/AboutWindow.h"
#include "coexistence/Coexistence.h"
#include "commands/Shortcuts.h"
#include "design/AppIconImage.h"
#include "design/Appearance.h"
#include "design/Artwork.h"
#include "design/AuroraBackground.h"
#include "design/ChoiceBox.h"
#include "design/GlassCard.h"
#include "design/GlassSearchField.h"
#include "design/GlassSegmented.h"
#include "design/GlossyButton.h"
#include "design/GlossySwitch.h"
#include "design/IconChip.h"
#include "design/KeyCap.h"
#include "design/LanguageCheckRow.h"
#include "design/Palette.h"
#include "design/StatusPill.h"
#include "design/Symbols.h"
#include "design/ValueBadge.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "permissions/Permissions.h"
#include "platform/Autostart.h"
#include "platform/FocusedWindow.h"
#include "platform/HotkeyService.h"
#include "platform/NotificationCenter.h"
#include "platform/SessionAccess.h"
#include "platform/TaskbarPresence.h"
#include "platform/UrlOpener.h"
#include "preferences/Settings.h"
#include "settings/CaptureSettingsView.h"
#include "settings/LayoutChooser.h"
#include "settings/ReceivingLayoutGroup.h"
#include "settings/SettingsView.h"
#include "settings/SettingsWindowState.h"
#include "settings/SidebarRow.h"
#include "settings/TypingSettingsView.h"
#include "tesseract/TesseractRecognizer.h"
#include "tray/MenuHeaderView.h"
#include "tray/StatusIcon.h"
#include "updates/UpdateChecker.h"
#include "updates/UpdateDialogs.h"
#include "updates/Updates.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

using namespace velquin;

namespace {

/// Runs the event loop until `done` holds or `milliseconds` have passed.
void runUntil(const std::function<bool()>& done, int milliseconds) {
    // The timeout is looked at between passes, so one slow handler can carry the wait past
    // `milliseconds`.
    QElapsedTimer timer;
    timer.start();
    // An empty `done` never holds, so `runUntil({}, 300)` is a plain wait of 300 ms with events
    // still handled. A condition that already holds returns at once, before any event is
    // processed.
    while (!(done && done()) && timer.elapsed() < milliseconds) {
        // Each pass gives events at most about 20 ms and then sleeps 5 ms, so animations keep
        // advancing without the loop taking a whole core.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// Opens nothing and answers false for every URL, so no picture can start a browser.
struct NoBrowser : UrlOpener {
    bool open(const QUrl&) override { return false; }
};

/// A session that grants what it is told to.
struct Session : SessionAccess {
    // `settingsWindow` changes these three fields between windows and sets them back after each
    // case, because the same session serves all its pictures.
    bool granted = true;
    TypingRoute route = TypingRoute::x11;
    Consent consent = Consent::notNeeded;
    bool inputInjectionAvailable() override { return granted; }
    // False on the portal route even while `granted` is true, so the Wayland picture has typing
    // available and the screen unreadable at once.
    bool screenReadable() override { return granted && route == TypingRoute::x11; }
    TypingRoute typingRoute() override { return route; }
    Consent typingConsent() override { return consent; }
};
// Enabling and disabling report no error yet change nothing, so the state stays off and the
// machine's own autostart is left alone.
struct NoAutostart : Autostart {
    State state() override { return State::off; }
    std::optional<AutostartError> enable() override { return std::nullopt; }
    std::optional<AutostartError> disable() override { return std::nullopt; }
};
// Ignores what it is told and stays hidden whatever presence is set.
struct NoTaskbar : TaskbarPresence {
    Presence presence() const override { return Presence::hidden; }
    void setPresence(Presence) override {}
    void activate() override {}
};
// Accepts every hotkey and drops the handler, so no shortcut ever fires. All registrations share
// the handle 1, which therefore can't tell one hotkey from another.
struct AnyShortcut : HotkeyService {
    // Set together with `writes` before a window is opened; the pair decides which of the shortcut
    // cases the General tab is pictured in.
    Binding kind = Binding::application;
    void setHandler(std::function<bool(HotkeyId)>) override {}
    Registration registerHotkey(const Hotkey&, HotkeyId) override { return 1; }
    void unregisterHotkey(Registration) override {}
    Binding binding() const override { return kind; }
    bool writes = false;
    bool writesUserBindings() const override { return writes; }
};
/// The window a rule would be added for.
struct NamedFocus : FocusedWindow {
    // The first name is also the one `settingsWindow` uses in its first layout rule, so the two
    // agree in the pictures.
    QStringList windowClass() override { return {"virt-manager", "Virt-manager"}; }
};
// Answers each request at once, from inside the call, with a refusal; deliveries are dropped, so
// nothing pops up on the desktop during a run.
struct NoNotifications : NotificationCenter {
    void requestAuthorization() override { emit authorizationChanged(false); }
    void deliver(const QString&, const QString&) override {}
};

/// A piece shown on the backdrop, with room around it.
class Stage : public QWidget {
public:
    // Takes ownership of `piece`, which becomes a child and is deleted with the stage. It must
    // therefore be allocated with `new` and not be used after the stage is gone.
    explicit Stage(QWidget* piece, int padding = 18) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(padding, padding, padding, padding);
        piece->setParent(this);
        // The alignment keeps the piece at its preferred size in the middle; without it the layout
        // would stretch the piece to fill the stage.
        layout->addWidget(piece, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The appearance is read at each paint, so the backdrop follows whatever `main` has forced
        // for the current pass.
        AuroraBackground::paint(painter, QRectF(rect()), Appearance::shared().isDark());
    }
};

// Stands in for a real pointer by sending the enter event directly. The widget must already be in
// its shown window, as the event carries the centre in widget, window and screen coordinates.
void hover(QWidget* widget) {
    const QPointF center = QRectF(widget->rect()).center();
    QEnterEvent enter(center, widget->mapTo(widget->window(), center), widget->mapToGlobal(center));
    // `sendEvent` delivers before it returns, which is why the event can live on the stack.
    QApplication::sendEvent(widget, &enter);
}

/// Gives the keyboard focus to `widget` (or the first control inside it that takes focus) as Tab
/// would, in its active window.
void focusByKeyboard(QWidget* widget) {
    // Needs a widget whose window is already shown, which `Gallery::shoot` sees to before it calls
    // a state function.
    QWidget* window = widget->window();
    window->activateWindow();
    // Activation is granted by the window system some time later, and focus events reach a widget
    // only in the active window. After two seconds the code goes on regardless.
    runUntil([window] { return window->isActiveWindow(); }, 2000);
    QWidget* target = widget;
    // Walks the focus chain until a widget accepts focus itself; a focus proxy met on the way is
    // taken as the target and ends the walk. The chain is circular and spans the whole window, so
    // coming back to `widget` must end it too.
    while (target && (target->focusPolicy() == Qt::NoFocus || target->focusProxy())) {
        if (target->focusProxy()) {
            target = target->focusProxy();
            break;
        }
        target = target->nextInFocusChain();
        if (target == widget)
            break;
    }
    if (!target)
        return;
    // The window's activation may have put the focus there already, not by the keyboard.
    target->clearFocus();
    // Setting focus on a widget that already has it sends no event, so without the clearing above
    // the control would not learn that the reason is Tab.
    target->setFocus(Qt::TabFocusReason);
}

// Collects the pictures of one language and appearance. Each `write` saves files at once and
// remembers the 1x image; the contact sheet is made from these when the gallery is destroyed, so
// it appears only after the object goes out of scope.
class Gallery {
public:
    explicit Gallery(QString folder) : folder_(std::move(folder)) {}
    // Painting text needs the application object, so a gallery must be destroyed before it, as the
    // ones in `main` are at the end of each loop pass.
    ~Gallery() { writeSheet(); }

    /// Writes `piece` (on the backdrop) at each scale.
    void shoot(const QString& name, QWidget* piece,
               const std::function<void(QWidget*)>& state = {}) {
        // The stage owns the piece from here and deletes it on return, so every call needs a new
        // widget.
        Stage stage(piece);
        stage.adjustSize();
        // Shown before `state` runs, because hovering needs window coordinates and keyboard focus
        // needs a window that can be activated.
        stage.show();
        QApplication::processEvents();
        if (state)
            state(piece);
        // Animations of the state change run to their end first.
        runUntil({}, 700);
        write(name, &stage);
        stage.hide();
    }
    // Leaves `widget` with its caller. `name` is the file name without its ending, so using a name
    // twice in one gallery overwrites the first picture but puts both on the sheet.
    void write(const QString& name, QWidget* widget) {
        for (const int scale : {1, 2}) {
            // The size is in real pixels: a widget of 100 × 40 gives an image of 100 × 40 at 1x
            // and 200 × 80 at 2x.
            QImage image(widget->size() * scale, QImage::Format_ARGB32_Premultiplied);
            // Must be set before rendering: the widget then paints in its own coordinates and is
            // drawn afresh at double density, where it would otherwise fill just a quarter of the
            // 2x image.
            image.setDevicePixelRatio(scale);
            // A new `QImage` holds undefined pixels, so it is cleared before anything is painted
            // with transparency over it.
            image.fill(Qt::transparent);
            widget->render(&image);
            const QString dir = QStringLiteral("%1/%2x").arg(folder_).arg(scale);
            QDir().mkpath(dir);
            image.save(QStringLiteral("%1/%2.png").arg(dir, name));
            // Only the 1x image is kept, so pixel sizes and layout sizes are the same number in
            // `writeSheet`.
            if (scale == 1)
                shots_.append({name, image});
        }
    }

private:
    /// Every piece on one page, with its name, to see them all at once.
    void writeSheet() {
        if (shots_.isEmpty())
            return;
        constexpr int width = 1400;
        int x = 0, y = 0, rowHeight = 0;
        // The places are worked out first and painted afterwards, since the height of the sheet is
        // known only once the last row is filled. Entry i belongs to entry i of `shots_`.
        QList<QPoint> places;
        for (const auto& [name, image] : std::as_const(shots_)) {
            // The extra 16 pixels are a strip above each picture for its name.
            const QSize size = image.size() + QSize(0, 16);
            // Pictures run left to right and wrap. With three of 500 × 84, each cell is 500 × 100:
            // the first goes to x = 0, the second to 508, and the third would end at 1516, past
            // 1400, so it starts a new row at y = 108.
            if (x + size.width() > width) {
                x = 0;
                y += rowHeight + 8;
                rowHeight = 0;
            }
            places << QPoint(x, y);
            x += size.width() + 8;
            rowHeight = std::max(rowHeight, size.height());
        }
        // `y` is the top of the last row, so its height is added to reach the bottom of the sheet.
        QImage sheet(width, y + rowHeight, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::gray);
        QPainter painter(&sheet);
        for (qsizetype i = 0; i < shots_.size(); ++i) {
            // `drawText` takes the baseline, so 12 pixels down keeps the name inside the 16-pixel
            // strip, with the picture starting right below.
            painter.drawText(places[i] + QPoint(2, 12), shots_[i].first);
            painter.drawImage(places[i] + QPoint(0, 16), shots_[i].second);
        }
        painter.end();
        sheet.save(folder_ + "/sheet.png");
    }

    QString folder_;
    // Name and 1x image in the order written, which is also the order on the sheet.
    QList<QPair<QString, QImage>> shots_;
};

// Controls that appear in several states are built by small functions, because `shoot` deletes the
// piece it is given. Hover, press and focus are applied after showing; checked and disabled states
// are set before.
void designPieces(Gallery& gallery) {
    for (const bool on : {false, true}) {
        const QString state = on ? "on" : "off";
        const auto make = [on] {
            auto* toggle = new GlossySwitch(Palette::violet());
            toggle->setChecked(on);
            return toggle;
        };
        gallery.shoot("switch-" + state, make());
        gallery.shoot("switch-" + state + "-hovered", make(), hover);
        auto* disabled = make();
        disabled->setEnabled(false);
        gallery.shoot("switch-" + state + "-disabled", disabled);
    }
    const auto segmented = [] {
        auto* control = new GlassSegmented({{"fast", text("speed.fast"), "directions_run"},
                                            {"normal", text("speed.normal"), "directions_walk"},
                                            {"slow", text("speed.slow"), "elderly"}},
                                           Palette::violet());
        control->setSelection("normal");
        control->setMinimumWidth(420);
        return control;
    };
    gallery.shoot("segmented", segmented());
    // Clicks the third segment once the control is on screen, so the selection moves from "normal"
    // to "slow" and the picture is taken after `shoot` has waited for the movement to end.
    gallery.shoot("segmented-chosen", segmented(),
                  [](QWidget* w) { static_cast<GlassSegmented*>(w)->segments()[2]->click(); });
    auto* disabledSegments = segmented();
    disabledSegments->setEnabled(false);
    gallery.shoot("segmented-disabled", disabledSegments);

    const auto button = [] {
        return new GlossyButton(text("settings.language.relaunch"), Palette::orange());
    };
    gallery.shoot("button", button());
    gallery.shoot("button-hovered", button(), hover);
    // `setDown` changes the look of the button without emitting `pressed`, so the signal is
    // invoked by name for whatever listens to it. The hover comes first, as it would with a real
    // pointer.
    gallery.shoot("button-pressed", button(), [](QWidget* w) {
        hover(w);
        static_cast<QAbstractButton*>(w)->setDown(true);
        QMetaObject::invokeMethod(w, "pressed");
    });
    auto* disabledButton = button();
    disabledButton->setEnabled(false);
    gallery.shoot("button-disabled", disabledButton);

    const auto choice = [] {
        auto* box = new ChoiceBox("translate", Palette::blue());
        box->setText(QString::fromUtf8("🇫🇷  Français"));
        box->setMinimumWidth(260);
        return box;
    };
    gallery.shoot("choicebox", choice());
    gallery.shoot("choicebox-hovered", choice(), hover);
    auto* disabledChoice = choice();
    disabledChoice->setEnabled(false);
    gallery.shoot("choicebox-disabled", disabledChoice);

    auto* chips = new QWidget;
    auto* row = new QHBoxLayout(chips);
    for (const double size : {17.0, 22.0, 24.0, 28.0, 30.0, 46.0})
        row->addWidget(new IconChip("keyboard", Palette::violet(), size));
    gallery.shoot("chips", chips);
    auto* badges = new QWidget;
    auto* badgeRow = new QHBoxLayout(badges);
    badgeRow->addWidget(new ValueBadge(text("permissions.granted"), Palette::green()));
    badgeRow->addWidget(new ValueBadge(text("permissions.missing"), Palette::amber()));
    badgeRow->addWidget(new ValueBadge("1.0.0 (42)", Palette::indigo()));
    gallery.shoot("badges", badges);
    gallery.shoot("pill-ready", new StatusPill(text("menu.status.ready"), Palette::green()));
    gallery.shoot("pill-needs-access",
                  new StatusPill(text("menu.status.needsAccess"), Palette::amber()));
    auto* keys = new QWidget;
    auto* keyRow = new QHBoxLayout(keys);
    for (const char* key : {"Ctrl", "Alt", "V"})
        keyRow->addWidget(new KeyCap(key));
    gallery.shoot("keycaps", keys);
    auto* card = new GlassCard;
    card->content()->addWidget(new QLabel(text("settings.startup")));
    card->setMinimumWidth(420);
    gallery.shoot("glass-card", card);
    auto* symbols = new QWidget;
    auto* grid = new QGridLayout(symbols);
    int at = 0;
    for (const QString& name : Symbols::names()) {
        // Ten symbols to a row: number 23, counted from 0, lands in row 2, column 3.
        grid->addWidget(new IconChip(name, Palette::indigo(), 28), at / 10, at % 10);
        ++at;
    }
    gallery.shoot("symbols", symbols);

    // Keyboard focus, one of each kind of control.
    gallery.shoot("focus-switch", new GlossySwitch(Palette::violet()), focusByKeyboard);
    gallery.shoot("focus-segment", segmented(), focusByKeyboard);
    gallery.shoot("focus-button", button(), focusByKeyboard);
    gallery.shoot("focus-choicebox", choice(), focusByKeyboard);
    gallery.shoot("focus-check-box-row",
                  new LanguageCheckRow("fr-FR", QString::fromUtf8("Français (France)")),
                  focusByKeyboard);
    gallery.shoot("focus-sidebar-tab", new SidebarRow(SettingsTab::typing), focusByKeyboard);
    gallery.shoot("focus-search-field", new GlassSearchField(text("settings.capture.search")),
                  focusByKeyboard);
    gallery.shoot("menu-header-ready", new MenuHeaderView(true));
    gallery.shoot("menu-header-needs-access", new MenuHeaderView(false));
}

// Works without a `Gallery`, so these files have no backdrop and don't appear on a contact sheet.
void icons(const QString& folder) {
    QDir().mkpath(folder);
    for (const bool ready : {true, false}) {
        for (const int size : iconSizes()) {
            for (const int scale : {1, 2}) {
                const QPixmap pixmap = statusIcon(ready).pixmap(QSize(size, size), scale);
                pixmap.save(QStringLiteral("%1/status-%2-%3@%4x.png")
                                .arg(folder, ready ? "ready" : "needs-access")
                                .arg(size)
                                .arg(scale));
            }
        }
    }
    const QList<QPair<QString, QColor>> menu{
        {"keyboard", QColor(139, 61, 245)},
        {"document_scanner", QColor::fromRgbF(0.06f, 0.64f, 0.68f)},
        {"history", QColor(79, 70, 229)},
        {"settings", QColor::fromRgbF(0.45f, 0.47f, 0.54f)},
        {"sync", QColor::fromRgbF(0.16f, 0.72f, 0.42f)},
        {"info", QColor::fromRgbF(0.23f, 0.51f, 0.96f)},
        {"power_settings_new", QColor::fromRgbF(0.9f, 0.24f, 0.27f)},
        {"content_paste", QColor(6, 168, 200)},
        {"delete", QColor::fromRgbF(0.9f, 0.24f, 0.27f)}};
    for (const auto& [symbol, accent] : menu) {
        for (const int scale : {1, 2})
            menuIcon(symbol, accent)
                ->pixmap(QSize(16, 16), scale)
                .save(QStringLiteral("%1/menu-%2@%3x.png").arg(folder, symbol).arg(scale));
    }
    for (const int size : {16, 32, 64, 128, 256})
        appIcon()
            .pixmap(QSize(size, size))
            .save(QStringLiteral("%1/app-%2.png").arg(folder).arg(size));
}

/// The settings window on each tab, then in the states a reviewer wants to see.
void settingsWindow(Gallery& gallery, bool details) {
    // Declared first so that it is destroyed last: the settings file inside it must outlive the
    // `QSettings` object, which writes pending changes when it is destroyed.
    QTemporaryDir dir;
    NoAutostart autostart;
    NoTaskbar taskbar;
    // An INI file in the temporary folder keeps the run away from the user's own settings, and
    // starts every pass from the defaults.
    Settings settings(
        std::make_unique<QSettings>(dir.filePath("velquin.conf"), QSettings::IniFormat), autostart,
        taskbar);
    NoNotifications center;
    Notifier notifier(center);
    NoBrowser browser;
    Session session;
    Permissions permissions(session, browser, QUrl(), QUrl());
    // Shared by all the windows below. The tab is chosen here before a window is made.
    SettingsWindowState state;
    UpdateChecker checker(QUrl(), "0.1.0", settings.store());
    Updates updates(checker, notifier, browser);
    AnyShortcut hotkeys;
    Shortcuts shortcuts(hotkeys, notifier);
    NamedFocus focusedWindow;
    TesseractRecognizer recognizer;
    // When the recognizer can't give its languages, the list falls back to American English alone,
    // so the Capture tab still has a row to show.
    const QStringList languages = recognizer.supportedLanguages().value_or(QStringList{"en-US"});
    const auto open = [&] {
        SettingsView* window = SettingsView::make({settings,
                                                   updates,
                                                   permissions,
                                                   notifier,
                                                   browser,
                                                   shortcuts,
                                                   focusedWindow,
                                                   [languages] { return languages; },
                                                   {}},
                                                  state);
        window->show();
        runUntil({}, 500);
        return window;
    };
    for (const SettingsTab tab : settingsTab::all) {
        state.setTab(tab);
        SettingsView* window = open();
        gallery.write("settings-" + settingsTab::key(tab), window);
        delete window;
    }
    // Without `details`, the one picture of each tab is all that is written.
    if (!details)
        return;
    session.granted = false;
    state.setTab(SettingsTab::permissions);
    SettingsView* missing = open();
    gallery.write("settings-permissions-missing", missing);
    delete missing;
    // Access is granted again, so the next picture differs by the typing route and the refused
    // consent alone.
    session.granted = true;
    // On Wayland, through the desktop's portal, consent refused in its dialog.
    session.route = SessionAccess::TypingRoute::portal;
    session.consent = SessionAccess::Consent::refused;
    SettingsView* refused = open();
    gallery.write("settings-permissions-wayland-refused", refused);
    delete refused;
    // Back to the starting values, as every later window uses the same session.
    session.route = SessionAccess::TypingRoute::x11;
    session.consent = SessionAccess::Consent::notNeeded;
    // Where the user binds the shortcuts (wlroots desktops) and where the desktop keeps them.
    // GNOME before its shortcuts portal: the user's bindings, which Velquin offers to write.
    for (const auto& [kind, name] :
         {std::pair{HotkeyService::Binding::user, "settings-general-bound-by-user"},
          std::pair{HotkeyService::Binding::desktop, "settings-general-bound-by-desktop"},
          std::pair{HotkeyService::Binding::user, "settings-general-gnome"}}) {
        hotkeys.kind = kind;
        // The first and third cases have the same binding, so the name tells them apart. Wrapping
        // both in `QLatin1String` compares the characters; comparing the bare pointers would not.
        hotkeys.writes = QLatin1String(name) == QLatin1String("settings-general-gnome");
        state.setTab(SettingsTab::general);
        // The window is laid out by the time this returns, so the scroll bars below already have
        // their real maximum.
        SettingsView* bound = open();
        // Scrolled down to the shortcuts.
        for (QScrollArea* area : bound->findChildren<QScrollArea*>())
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        runUntil({}, 300);
        gallery.write(name, bound);
        delete bound;
    }
    hotkeys.kind = HotkeyService::Binding::application;
    hotkeys.writes = false;
    state.setTab(SettingsTab::capture);
    SettingsView* capture = open();
    // If the tab's content is of another type, the window is still pictured, just without the
    // search.
    if (auto* view = qobject_cast<CaptureSettingsView*>(capture->content())) {
        view->search()->field()->setText("fr");
        runUntil({}, 300);
    }
    gallery.write("settings-capture-search", capture);
    delete capture;

    // The layouts of the receiving windows: one for every window, two applications of their
    // own; the tab's content whole, and the chooser searching.
    settings.setTypingLayout(XkbLayoutName{"fr", {}});
    // Each rule pairs a window class with a layout and a variant: "de" with the variant "neo" for
    // the first, "ch" with no variant for the second. They are set before the window is made.
    settings.setTypingLayoutRules({{"virt-manager", {"de", "neo"}}, {"Xephyr", {"ch", {}}}});
    state.setTab(SettingsTab::typing);
    SettingsView* typing = open();
    if (auto* view = qobject_cast<TypingSettingsView*>(typing->content())) {
        // Grown to its full preferred height and written by itself, so the picture includes what
        // the window would show only after scrolling.
        view->resize(view->width(), view->sizeHint().height());
        gallery.write("settings-typing-layouts", view);
        // The click opens the chooser, which the next lines ask for; if there is none, its two
        // pictures are skipped.
        view->receivingLayout()->allWindows()->click();
        runUntil({}, 300);
        if (LayoutChooser* chooser = view->receivingLayout()->chooser()) {
            gallery.write("layout-chooser", chooser);
            chooser->search()->field()->setText("fre");
            runUntil({}, 300);
            gallery.write("layout-chooser-search", chooser);
            // Closed while its parent view still exists, before `typing` is deleted.
            chooser->reject();
        }
    }
    delete typing;
    // Clears the layout and the rules so they don't carry over into the update pictures.
    settings.setTypingLayout(std::nullopt);
    settings.setTypingLayoutRules({});

    // The updates tab with a feed, checked once; and the check's windows.
    UpdateChecker withFeed(QUrl("https://updates.example/velquin/releases.xml"), "0.1.0",
                           settings.store());
    // Written to the store that `withFeed` was given, before `start` is called. The fixed time
    // makes it the same in every run.
    settings.store().setValue("updates/lastCheck", QDateTime(QDate(2026, 12, 1), QTime(9, 30)));
    Updates ready(withFeed, notifier, browser);
    ready.start();
    state.setTab(SettingsTab::updates);
    // Built by hand because `open` passes `updates`, whose checker has no feed; this window needs
    // `ready` in its place.
    SettingsView* window = SettingsView::make({settings,
                                               ready,
                                               permissions,
                                               notifier,
                                               browser,
                                               shortcuts,
                                               focusedWindow,
                                               [languages] { return languages; },
                                               {}},
                                              state);
    window->show();
    runUntil({}, 500);
    gallery.write("settings-updates-checked", window);
    UpdateDialogs dialogs(browser);
    dialogs.showChecking({});
    runUntil({}, 300);
    gallery.write("update-checking", dialogs.current());
    // A sample release, newer than the 0.1.0 given to the checkers. The results below are handed
    // straight to the dialogs, so these pictures need no answer from a feed.
    Release release{"0.2.0", QDateTime(QDate(2026, 12, 10), QTime()), "Faster typing.\n• Fixes",
                    QUrl("https://velquin.example/en/velquin/0.2.0")};
    for (const auto& [name, result] : QList<QPair<QString, UpdateChecker::Result>>{
             {"update-newer", {UpdateChecker::Result::Kind::newer, release, {}}},
             {"update-up-to-date", {UpdateChecker::Result::Kind::upToDate, {}, {}}},
             {"update-failed",
              {UpdateChecker::Result::Kind::failed, {}, text("updates.failed.timeout")}}}) {
        dialogs.showResult(result);
        runUntil({}, 300);
        // `current` is asked again after each result, since the dialog on show may not be the one
        // from the step before.
        gallery.write(name, dialogs.current());
    }
    // Left open, they would keep every later window from taking the focus.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(top) && top->isVisible())
            top->close();
    // Deleted by hand before the locals it was built from, such as `ready`, go out of scope.
    delete window;
}

void about(Gallery& gallery) {
    NoBrowser browser;
    AboutWindow controller(browser);
    controller.show();
    runUntil(
        [&] {
            // The view may not exist yet, so it is tested first. Waiting for the entrance to
            // finish avoids a half-drawn picture; after five seconds the picture is taken as it
            // stands.
            return controller.view() && controller.view()->appeared() &&
                   !controller.view()->animating();
        },
        5000);
    gallery.write("about", controller.window());
    controller.window()->close();
}

/// The warning shown when Brindle runs beside Velquin.
void coexistenceAlert(Gallery& gallery) {
    // Queued before the alert is shown, so that it runs from the event loop while the alert is up,
    // takes the picture and closes the box.
    QTimer::singleShot(0, [&gallery] {
        QWidget* box = QApplication::activeModalWidget();
        // With no modal window, `box` stays null and this waits the full three seconds; the
        // function then leaves without a picture.
        runUntil([&] { return box && box->isVisible(); }, 3000);
        if (!box)
            return;
        runUntil({}, 300);
        gallery.write("coexistence-alert", box);
        box->close();
    });
    // The answer given through the callback is ignored, as only the look of the box matters here.
    Coexistence::showAlert([](bool) {});
}

/// Writes what the screen shows in `rect` (the whole screen when empty): panels and menus that
/// other programs draw.
int grabScreen(const QString& file, const QRect& rect) {
    // The result is the exit code of the process: 0 when the file was saved, 1 when it was not.
    QScreen* screen = QGuiApplication::primaryScreen();
    // A rectangle with a width or height of zero or less counts as empty too, so it also gives the
    // whole screen.
    const QRect area = rect.isEmpty() ? screen->geometry() : rect;
    // Window 0 stands for the whole desktop in `grabWindow`, which is how other programs' panels
    // and menus get into the picture.
    const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    return shot.save(file) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"out", "Folder of the pictures.", "folder"});
    parser.addOption({"language", "Interface language.", "code", "en"});
    parser.addOption({"grab", "Only write the screen to this file.", "file"});
    parser.addOption({"rect", "The part of the screen to write: x,y,width,height.", "rect"});
    parser.process(app);
    // With `--grab`, the screen is written and the program ends here; no language is installed and
    // no piece is drawn.
    if (parser.isSet("grab")) {
        const QStringList rect = parser.value("rect").split(',');
        // Without `--rect`, splitting the empty text gives one part rather than four, so the whole
        // screen is taken. A part that isn't a number reads as 0: "10,10,x,40" has width 0 and
        // gives the whole screen as well.
        return grabScreen(parser.value("grab"), rect.size() == 4
                                                    ? QRect(rect[0].toInt(), rect[1].toInt(),
                                                            rect[2].toInt(), rect[3].toInt())
                                                    : QRect());
    }
    const QString out = parser.value("out");
    const QString language = parser.value("language");
    // Must come before any widget is made, because the pieces fetch their texts while they are
    // being built.
    installInterfaceLanguage(language);
    QApplication::setWindowIcon(appIcon());

    // Outside the loop over appearances, so the icons are written once, and only in the English
    // run.
    if (language == "en")
        icons(out + "/icons");
    // What the toolkit draws (menus, popups) in Velquin's palette, as in the application.
    Appearance::shared().applyToApplication();
    for (const bool dark : {false, true}) {
        // Forced before the gallery and its widgets exist, so everything in this pass is built and
        // painted in one appearance.
        Appearance::shared().setForced(dark);
        // Lives for one pass: leaving the loop body destroys it and writes, for example,
        // `en/dark/sheet.png` under the output folder.
        Gallery gallery(QStringLiteral("%1/%2/%3").arg(out, language, dark ? "dark" : "light"));
        // In other languages, the folder holds the About window, the alert and the settings
        // pictures without the single pieces.
        if (language == "en")
            designPieces(gallery);
        about(gallery);
        coexistenceAlert(gallery);
        settingsWindow(gallery, true);
    }
    return 0;
}
