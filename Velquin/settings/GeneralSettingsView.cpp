/*
 * Builds the general settings page and keeps its controls in step with what Settings and Shortcuts
 * hold. A click writes to one of those two; the controls are then refreshed from the stored state,
 * by reload() on Settings::changed and by showShortcuts() on Shortcuts::changed. The constructor
 * has to create the controls before it first runs either refresh, because both dereference the
 * control pointers. Failures to relaunch, to register the login start or to write bindings go to
 * the Notifier, and a successful relaunch ends in quitRequested().
 */
#include "GeneralSettingsView.h"

#include "commands/Shortcuts.h"
#include "design/Artwork.h"
#include "design/ChoiceBox.h"
#include "design/GlossyButton.h"
#include "design/GlossySwitch.h"
#include "design/HintText.h"
#include "design/Palette.h"
#include "design/PreferenceGroup.h"
#include "design/PreferenceToggle.h"
#include "design/RowDivider.h"
#include "design/ShortcutRow.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "preferences/Settings.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMenu>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace velquin {

namespace {

/// Fades a widget in or out over 0.2 s (hidden at the end of a fade out).
void fade(QWidget* widget, bool in) {
    // Nothing to do when the widget is already in the wanted state and no fade is under way.
    // isVisibleTo() ignores whether the window itself is open, so the test also holds during
    // construction. An installed effect means a fade is still running, and then a new one must
    // replace it.
    if (widget->isVisibleTo(widget->parentWidget()) == in && !widget->graphicsEffect())
        return;
    // Installing an effect deletes the one before it, so a widget has one fade at a time.
    auto* effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", widget);
    animation->setDuration(200);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(in ? 0.0 : 1.0);
    animation->setEndValue(in ? 1.0 : 0.0);
    // A fade in needs the widget shown from the start; a fade out keeps it shown until the
    // animation ends.
    if (in)
        widget->show();
    // Removing the effect marks the fade as over for the test at the top of this function. With
    // the widget as context, the handler is dropped if the widget is destroyed first.
    QObject::connect(animation, &QPropertyAnimation::finished, widget, [widget, in] {
        widget->setGraphicsEffect(nullptr);
        widget->setVisible(in);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

QString GeneralSettingsView::label(AppLanguage language) {
    return appLanguage::flag(language) + QStringLiteral("  ") + appLanguage::displayName(language);
}

// The three services are kept by reference and must outlive the view. The language stored at this
// moment becomes the reference point for needsRelaunch().
GeneralSettingsView::GeneralSettingsView(Settings& settings, Shortcuts& shortcuts,
                                         Notifier& notifier, std::function<bool()> relaunch,
                                         QWidget* parent)
    : QWidget(parent), settings_(settings), shortcuts_(shortcuts), notifier_(notifier),
      relaunch_(std::move(relaunch)), initialLanguage_(settings.appLanguage()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // Language.
    auto* language = new PreferenceGroup(text("settings.language"), "language", Palette::blue());
    languageBox_ = new ChoiceBox("translate", Palette::blue());
    languageBox_->setAccessibleName(text("settings.language"));
    language->addIndented(languageBox_, 38 - 5);
    languageHint_ =
        language->add(new HintText(text("settings.language.hint"), "info", Palette::blue(), 32));
    relaunchRow_ = new QWidget(language);
    auto* relaunchLine = new QHBoxLayout(relaunchRow_);
    relaunchLine->setContentsMargins(0, 0, 0, 0);
    relaunchLine->setSpacing(12);
    relaunchLine->addWidget(
        new HintText(text("settings.language.relaunchHint"), "restart_alt", Palette::orange(), 32),
        1);
    relaunchLine->addSpacing(8);
    relaunchButton_ =
        new GlossyButton(text("settings.language.relaunch"), Palette::orange(), 28, 12.5);
    relaunchLine->addWidget(relaunchButton_);
    // An empty relaunch_ counts as a failed relaunch: it is tested before the call, and the alert
    // appears.
    connect(relaunchButton_, &QAbstractButton::clicked, this, [this] {
        // Without a new Velquin this one stays: quitting would leave the user with none.
        if (relaunch_ && relaunch_())
            emit quitRequested();
        else
            notifier_.alert(text("alert.relaunchFailed.title"),
                            text("alert.relaunchFailed.message"));
    });
    language->add(relaunchRow_);
    // Hidden explicitly, so that the first reload() finds the row already in its wanted state and
    // the page opens without a fade.
    relaunchRow_->hide();
    column->addWidget(language);

    // Start-up.
    auto* startup =
        new PreferenceGroup(text("settings.startup"), "power_settings_new", Palette::purple());
    launchAtLogin_ =
        startup->add(new PreferenceToggle(text("settings.launchAtLogin"), "sync", Palette::blue()));
    // clicked comes from the user's action and not from setChecked(), so the refresh in reload()
    // can set the switches without writing back to the settings.
    connect(launchAtLogin_->toggle(), &QAbstractButton::clicked, this,
            [this](bool on) { setLaunchAtLogin(on); });
    startup->add(new RowDivider);
    taskbar_ = startup->add(
        new PreferenceToggle(text("settings.dock"), "call_to_action", Palette::indigo()));
    connect(taskbar_->toggle(), &QAbstractButton::clicked, this,
            [this](bool on) { settings_.setShowInTaskbar(on); });
    startup->add(new HintText(text("settings.dock.hint"), "info", Palette::blue(), 32));
    column->addWidget(startup);

    // The shortcuts, as Linux names their keys.
    auto* shortcutGroup =
        new PreferenceGroup(text("settings.shortcuts"), "keyboard_command_key", Palette::indigo());
    typeShortcut_ =
        shortcutGroup->add(new ShortcutRow(text("menu.type"), "keyboard", Palette::violet(),
                                           Shortcuts::keyCaps(Shortcuts::Command::typeClipboard)));
    shortcutGroup->add(new RowDivider);
    captureShortcut_ = shortcutGroup->add(
        new ShortcutRow(text("menu.capture"), "document_scanner", Palette::teal(),
                        Shortcuts::keyCaps(Shortcuts::Command::captureText)));
    // How the shortcuts are bound here, and where to change them.
    const char* hint = "settings.shortcuts.hint";
    // The hint is picked once, when the page is built. A user binding with writable desktop
    // settings gets the gnome hint, a user binding without them the user hint, and any binding
    // other than desktop or user keeps the general one.
    if (shortcuts_.binding() == HotkeyService::Binding::desktop)
        hint = "settings.shortcuts.hint.desktop";
    else if (shortcuts_.binding() == HotkeyService::Binding::user)
        hint = shortcuts_.writesDesktopBindings() ? "settings.shortcuts.hint.gnome"
                                                  : "settings.shortcuts.hint.user";
    shortcutGroup->add(new HintText(text(hint), "info", Palette::blue(), 32));
    // Elsewhere the row and its button stay null, which showShortcuts() tests before it touches
    // the row.
    if (shortcuts_.writesDesktopBindings()) {
        // GNOME without global shortcuts for applications: Velquin writes the user's bindings.
        writeBindingsRow_ = new QWidget(shortcutGroup);
        auto* row = new QHBoxLayout(writeBindingsRow_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(new HintText(text("settings.shortcuts.writeBindings.hint"), "add_circle",
                                    Palette::indigo(), 32),
                       1);
        row->addSpacing(8);
        writeBindingsButton_ =
            new GlossyButton(text("settings.shortcuts.writeBindings"), Palette::indigo(), 28, 12.5);
        row->addWidget(writeBindingsButton_);
        // Only a failure is handled here. The notes and this row's visibility change when
        // Shortcuts::changed arrives.
        connect(writeBindingsButton_, &QAbstractButton::clicked, this, [this] {
            if (!shortcuts_.writeDesktopBindings())
                notifier_.alert(text("alert.writeBindingsFailed.title"),
                                text("alert.writeBindingsFailed.message"));
        });
        shortcutGroup->add(writeBindingsRow_);
    }
    // The signal covers later changes; the direct call fills in the notes for the state at
    // opening.
    connect(&shortcuts_, &Shortcuts::changed, this, &GeneralSettingsView::showShortcuts);
    showShortcuts();
    column->addWidget(shortcutGroup);

    // Re-read after every write to the store.
    connect(&settings_, &Settings::changed, this, &GeneralSettingsView::reload);
    // Must stay after the language and start-up groups, whose controls it fills in.
    reload();
}

// Compares with the language at construction, not with the previous choice: going from A to B
// makes this true, and going back to A makes it false again, which withdraws the relaunch offer.
bool GeneralSettingsView::needsRelaunch() const {
    return settings_.appLanguage() != initialLanguage_;
}

// Runs for a change of any setting, so it rebuilds the language menu and sets both switches each
// time, whichever value changed.
void GeneralSettingsView::reload() {
    const AppLanguage current = settings_.appLanguage();
    // The box has its own symbol: the name alone; the list shows each language's flag.
    languageBox_->setText(appLanguage::displayName(current));
    auto* menu = new QMenu;
    for (const AppLanguage language : appLanguage::all) {
        QAction* action = menu->addAction(label(language));
        if (language == current) {
            // The icon is optional: without one, the current language is still marked by its
            // checked state.
            if (const auto check = menuIcon("check", Palette::blue()))
                action->setIcon(*check);
            action->setCheckable(true);
            action->setChecked(true);
        }
        // The stored language is read at the click. Picking the one already in force writes
        // nothing and so starts no further reload.
        connect(action, &QAction::triggered, this, [this, language] {
            if (language != settings_.appLanguage())
                settings_.setAppLanguage(language);
        });
    }
    languageBox_->setChoices(menu);
    // The relaunch row and the language hint take turns: one fades out as the other fades in, and
    // a reload that leaves the answer unchanged normally animates neither.
    const bool relaunch = needsRelaunch();
    fade(relaunchRow_, relaunch);
    fade(languageHint_, !relaunch);
    launchAtLogin_->toggle()->setChecked(settings_.launchAtLogin());
    taskbar_->toggle()->setChecked(settings_.showInTaskbar());
}

void GeneralSettingsView::showShortcuts() {
    // Chooses the note under a shortcut. With user bindings there is one in either case, bound or
    // still to bind. Otherwise unbound is tested before taken, so a command that is both reads as
    // unbound, and one that is neither gets an empty note.
    const auto note = [this](Shortcuts::Command command) {
        if (shortcuts_.binding() == HotkeyService::Binding::user)
            return text(shortcuts_.isBound(command) ? "settings.shortcuts.boundByUser"
                                                    : "settings.shortcuts.bindYourself");
        if (shortcuts_.isUnbound(command))
            return text("settings.shortcuts.unbound");
        return shortcuts_.isTaken(command) ? text("settings.shortcuts.taken") : QString();
    };
    typeShortcut_->setNote(note(Shortcuts::Command::typeClipboard));
    captureShortcut_->setNote(note(Shortcuts::Command::captureText));
    // The offer to write the bindings stays while at least one command lacks its binding: with
    // typing bound and capture not, the row is shown; with both bound it goes.
    if (writeBindingsRow_)
        writeBindingsRow_->setVisible(!shortcuts_.isBound(Shortcuts::Command::typeClipboard) ||
                                      !shortcuts_.isBound(Shortcuts::Command::captureText));
}

void GeneralSettingsView::setLaunchAtLogin(bool enabled) {
    // The setting reports failure by returning an error, whose description becomes the text of the
    // alert. The switch has already moved with the click, so it is set again from the stored value
    // below: after a failed attempt to turn it on, it falls back to off if that is what the
    // settings still say.
    if (const std::optional<AutostartError> error = settings_.setLaunchAtLogin(enabled))
        notifier_.alert(text("alert.launchAtLogin.failed"), error->description);
    // Whatever happened, the switch shows what is so.
    launchAtLogin_->toggle()->setChecked(settings_.launchAtLogin());
}

} // namespace velquin
