#include "TypingSettingsView.h"

#include "design/DesignLabel.h"
#include "design/GlassSegmented.h"
#include "design/HintText.h"
#include "design/KeyCap.h"
#include "design/Palette.h"
#include "design/PreferenceGroup.h"
#include "i18n/Localization.h"
#include "preferences/Settings.h"
#include "settings/ReceivingLayoutGroup.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velquin {

TypingSettingsView::TypingSettingsView(Settings& settings, FocusedWindow& focusedWindow,
                                       QWidget* parent)
    : QWidget(parent), settings_(settings) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* speed = new PreferenceGroup(text("settings.typing.speed"), "speed", Palette::violet());
    speed_ = new GlassSegmented(
        {{typingSpeed::key(TypingSpeed::fast), text("speed.fast"), "directions_run"},
         {typingSpeed::key(TypingSpeed::normal), text("speed.normal"), "directions_walk"},
         {typingSpeed::key(TypingSpeed::slow), text("speed.slow"), "elderly"}},
        Palette::violet());
    speed_->setAccessibleName(text("settings.typing.speed"));
    speed->addIndented(speed_, 38 - 6);
    speed->add(new HintText(text("settings.typing.speed.hint"), "info", Palette::blue(), 38));
    connect(speed_, &GlassSegmented::chosen, this, [this](const QVariant& value) {
        if (const auto chosen = typingSpeed::fromKey(value.toString()))
            settings_.setTypingSpeed(*chosen);
    });
    column->addWidget(speed);

    auto* delay = new PreferenceGroup(text("settings.typing.delay"), "timer", Palette::blue());
    delay_ = new GlassSegmented(
        {{typingDelay::key(TypingDelay::immediate), text("delay.immediate"), "bolt"},
         {typingDelay::key(TypingDelay::oneSecond), text("delay.oneSecond"), {}},
         {typingDelay::key(TypingDelay::threeSeconds), text("delay.threeSeconds"), {}}},
        Palette::blue());
    delay_->setAccessibleName(text("settings.typing.delay"));
    delay->addIndented(delay_, 38 - 6);
    delay->add(new HintText(text("settings.typing.delay.hint"), "info", Palette::blue(), 38));
    connect(delay_, &GlassSegmented::chosen, this, [this](const QVariant& value) {
        if (const auto chosen = typingDelay::fromKey(value.toString()))
            settings_.setTypingDelay(*chosen);
    });
    column->addWidget(delay);

    receivingLayout_ = new ReceivingLayoutGroup(settings_, focusedWindow);
    column->addWidget(receivingLayout_);

    auto* escape =
        new PreferenceGroup(text("settings.typing.escape"), "exit_to_app", Palette::red());
    auto* row = new QWidget(escape);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addWidget(new KeyCap(QStringLiteral("Esc"), row), 0, Qt::AlignTop);
    auto* hint = new DesignLabel(text("settings.typing.escapeHint"), 12.5, QFont::Normal,
                                 DesignLabel::Tone::secondary);
    hint->setWordWrap(true);
    line->addWidget(hint, 1);
    escape->addIndented(row, 38);
    column->addWidget(escape);

    connect(&settings_, &Settings::changed, this, &TypingSettingsView::reload);
    reload();
}

void TypingSettingsView::reload() {
    // Missing or unknown stored values read as the defaults.
    speed_->setSelection(typingSpeed::key(settings_.typingSpeed()));
    delay_->setSelection(typingDelay::key(settings_.typingDelay()));
}

} // namespace velquin
