#include "settings/ReceivingLayoutGroup.h"

#include "design/ChoiceBox.h"
#include "design/DesignLabel.h"
#include "design/GlossyButton.h"
#include "design/HintText.h"
#include "design/Palette.h"
#include "i18n/LayoutNames.h"
#include "i18n/Localization.h"
#include "platform/FocusedWindow.h"
#include "preferences/Settings.h"
#include "settings/LayoutChooser.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace velquin {

namespace {

QString nameOf(const std::optional<XkbLayoutName>& layout) {
    return layout ? LayoutNames::displayName(*layout) : text("settings.typing.layout.thisComputer");
}

/// The narrowest a layout's box may get: a name longer than fits ("English (US, intl., AltGr
/// Unicode combining)") is shortened where the window is narrow, and shown whole in its tip.
constexpr int boxWidthKept = 250;

ChoiceBox* layoutBox() {
    return new ChoiceBox("keyboard", Palette::indigo());
}

/// A window class as shown: it may break after its dots, dashes and underscores
/// ("org.remmina.Remmina"), which a class of one long word needs in a narrow window.
QString breakable(const QString& windowClass) {
    QString shown;
    for (const QChar c : windowClass) {
        shown += c;
        if (c == u'.' || c == u'-' || c == u'_')
            shown += QChar(0x200B);
    }
    return shown;
}

void showLayout(ChoiceBox* box, const std::optional<XkbLayoutName>& layout) {
    box->setText(nameOf(layout));
    box->setToolTip(box->text());
    // As wide as the name at most, the rest of the row left empty.
    box->setMinimumWidth(std::min(box->sizeHint().width(), boxWidthKept));
    box->setMaximumWidth(box->sizeHint().width());
    box->updateGeometry();
}

} // namespace

ReceivingLayoutGroup::ReceivingLayoutGroup(Settings& settings, FocusedWindow& focusedWindow,
                                           QWidget* parent)
    : PreferenceGroup(text("settings.typing.layout"), "keyboard", Palette::indigo(), parent),
      settings_(settings), focusedWindow_(focusedWindow) {
    add(new HintText(text("settings.typing.layout.hint"), "info", Palette::blue(), 38));

    // Each name above its box, so that a long one never crowds its box out of a narrow window.
    auto* rows = new QWidget;
    rows_ = new QGridLayout(rows);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setHorizontalSpacing(10);
    rows_->setVerticalSpacing(6);
    rows_->setColumnStretch(1, 1);
    allWindows_ = layoutBox();
    allWindows_->setAccessibleName(text("settings.typing.layout.all"));
    auto* allLabel = new DesignLabel(text("settings.typing.layout.all"), 12.5, QFont::Medium);
    allLabel->setWordWrap(true);
    rows_->addWidget(allLabel, 0, 0, 1, 3);
    rows_->addWidget(allWindows_, 1, 0, 1, 3);
    rulesTitle_ = new DesignLabel(text("settings.typing.rules"), 12.5, QFont::DemiBold);
    rulesTitle_->setWordWrap(true);
    rulesTitle_->setContentsMargins(0, 10, 0, 0);
    rows_->addWidget(rulesTitle_, 2, 0, 1, 3);
    addIndented(rows, 38);
    connect(allWindows_, &QAbstractButton::clicked, this, [this] {
        LayoutChooser* chooser =
            openChooser(text("settings.typing.layout"), text("settings.typing.layout.prompt"), true,
                        settings_.typingLayout());
        connect(chooser, &LayoutChooser::chosen, this,
                [this](const std::optional<XkbLayoutName>& layout) {
                    settings_.setTypingLayout(layout);
                });
    });

    if (focusedWindow_.offered()) {
        add_ = new GlossyButton(text("settings.typing.rules.add"), Palette::indigo(), 28, 12.5);
        add_->setSymbol(QStringLiteral("add_circle"));
        status_ = new DesignLabel(QString(), 11.5, QFont::Normal, DesignLabel::Tone::secondary);
        status_->setWordWrap(true);
        auto* addRow = new QWidget;
        auto* column = new QVBoxLayout(addRow);
        column->setContentsMargins(0, 4, 0, 0);
        column->setSpacing(6);
        column->addWidget(add_, 0, Qt::AlignLeft);
        column->addWidget(status_);
        addIndented(addRow, 38);
        countdown_ = new QTimer(this);
        countdown_->setInterval(1000);
        connect(countdown_, &QTimer::timeout, this, &ReceivingLayoutGroup::tick);
        connect(add_, &QAbstractButton::clicked, this, &ReceivingLayoutGroup::startCountdown);
    } else {
        add(new HintText(text("settings.typing.rules.x11only"), "warning", Palette::orange(), 38));
    }

    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String(Settings::Keys::typingLayout) ||
            key == QLatin1String(Settings::Keys::typingLayoutRules))
            reload();
    });
    reload();
}

QString ReceivingLayoutGroup::status() const {
    return status_ ? status_->text() : QString();
}

void ReceivingLayoutGroup::reload() {
    showLayout(allWindows_, settings_.typingLayout());
    for (const RuleRow& row : std::as_const(ruleRows_)) {
        delete row.windowClass;
        delete row.layout;
        delete row.remove;
    }
    ruleRows_.clear();
    int line = 3;
    for (const LayoutRule& rule : settings_.typingLayoutRules()) {
        auto* label = new DesignLabel(breakable(rule.windowClass), 12.5, QFont::Medium);
        label->setAccessibleName(rule.windowClass);
        label->setWordWrap(true);
        auto* layout = layoutBox();
        showLayout(layout, rule.layout);
        layout->setAccessibleName(text("settings.typing.rules.layoutOf").arg(rule.windowClass));
        auto* remove =
            new GlossyButton(text("settings.typing.rules.remove"), Palette::slate(), 26, 12);
        remove->setAccessibleName(text("settings.typing.rules.removeOf").arg(rule.windowClass));
        rows_->addWidget(label, line, 0, 1, 2);
        rows_->addWidget(remove, line, 2, Qt::AlignRight | Qt::AlignVCenter);
        rows_->addWidget(layout, line + 1, 0, 1, 3);
        line += 2;
        const QString windowClass = rule.windowClass;
        connect(layout, &QAbstractButton::clicked, this,
                [this, windowClass] { chooseForRule(windowClass, false); });
        connect(remove, &QAbstractButton::clicked, this, [this, windowClass] {
            QList<LayoutRule> rules = settings_.typingLayoutRules();
            rules.removeIf([&](const LayoutRule& r) { return r.windowClass == windowClass; });
            settings_.setTypingLayoutRules(rules);
        });
        ruleRows_.append({label, layout, remove});
    }
}

void ReceivingLayoutGroup::startCountdown() {
    left_ = countdownSeconds;
    add_->setEnabled(false);
    status_->setText(text("settings.typing.rules.countdown").arg(left_));
    countdown_->start();
}

void ReceivingLayoutGroup::tick() {
    if (--left_ > 0) {
        status_->setText(text("settings.typing.rules.countdown").arg(left_));
        return;
    }
    countdown_->stop();
    add_->setEnabled(true);
    const QStringList names = focusedWindow_.windowClass();
    if (names.isEmpty()) {
        status_->setText(text("settings.typing.rules.noWindow"));
        return;
    }
    // Velquin's own settings window still had the focus.
    if (names.contains(QCoreApplication::applicationName(), Qt::CaseInsensitive) ||
        names.contains(QStringLiteral("velquin"), Qt::CaseInsensitive)) {
        status_->setText(text("settings.typing.rules.ownWindow"));
        return;
    }
    status_->clear();
    // The class name, which names the application rather than one of its windows.
    chooseForRule(names.last(), true);
}

void ReceivingLayoutGroup::chooseForRule(const QString& windowClass, bool isNew) {
    std::optional<XkbLayoutName> current = settings_.typingLayout();
    for (const LayoutRule& rule : settings_.typingLayoutRules())
        if (rule.windowClass.compare(windowClass, Qt::CaseInsensitive) == 0)
            current = rule.layout;
    LayoutChooser* chooser =
        openChooser(text("settings.typing.rules.chooserTitle").arg(windowClass),
                    text("settings.typing.rules.chooserPrompt").arg(windowClass), false, current);
    connect(chooser, &LayoutChooser::chosen, this,
            [this, windowClass, isNew](const std::optional<XkbLayoutName>& layout) {
                if (!layout)
                    return;
                QList<LayoutRule> rules = settings_.typingLayoutRules();
                bool replaced = false;
                for (LayoutRule& rule : rules) {
                    if (rule.windowClass.compare(windowClass, Qt::CaseInsensitive) == 0) {
                        rule.layout = *layout;
                        replaced = true;
                    }
                }
                if (!replaced)
                    rules.append({windowClass, *layout});
                settings_.setTypingLayoutRules(rules);
                if (isNew && status_)
                    status_->setText(text("settings.typing.rules.added")
                                         .arg(windowClass, LayoutNames::displayName(*layout)));
            });
}

LayoutChooser* ReceivingLayoutGroup::openChooser(const QString& title, const QString& prompt,
                                                 bool withThisComputers,
                                                 const std::optional<XkbLayoutName>& current) {
    if (chooser_)
        chooser_->reject();
    auto* chooser = new LayoutChooser(title, prompt, withThisComputers, current, window());
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser_ = chooser;
    chooser->open();
    return chooser;
}

} // namespace velquin
