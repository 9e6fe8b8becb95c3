#pragma once

#include <QObject>
#include <optional>

namespace velquin {

/// The desktop's preference for light or dark applications. Lives on the main thread.
class ColorScheme : public QObject {
    Q_OBJECT
public:
    enum class Preference { noPreference, dark, light };

    using QObject::QObject;
    /// The preference now, or none when the desktop does not say.
    virtual std::optional<Preference> preference() = 0;

signals:
    /// Whenever the preference changes.
    void changed(velquin::ColorScheme::Preference preference);
};

} // namespace velquin
