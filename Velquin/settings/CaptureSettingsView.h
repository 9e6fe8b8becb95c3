#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace velquin {

class GlassSearchField;
class LanguageCheckRow;
class PreferenceToggle;
class Settings;

/// The capture tab: the recognition languages (searchable, the chosen ones first) and the
/// language correction.
class CaptureSettingsView : public QWidget {
    Q_OBJECT
public:
    /// `available`: the languages the recognizer offers, in its order.
    CaptureSettingsView(Settings& settings, QStringList available, QWidget* parent = nullptr);

    GlassSearchField* search() const { return search_; }
    /// The rows shown, in order.
    QList<LanguageCheckRow*> visibleRows() const;
    QString countText() const;
    PreferenceToggle* correction() const { return correction_; }

private:
    void reload();
    QString nameOf(const QString& identifier);

    Settings& settings_;
    QStringList available_;
    QHash<QString, QString> names_;
    QHash<QString, LanguageCheckRow*> rows_;
    QVBoxLayout* list_;
    GlassSearchField* search_;
    QLabel* count_;
    PreferenceToggle* correction_;
};

} // namespace velquin
