#include "xkb/XkbLayoutRegistry.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <xkbcommon/xkbregistry.h>

namespace velquin {

namespace {

/// A layout's entry and those of its variants.
struct LayoutGroup {
    XkbLayoutRegistry::Entry layout;
    /// Whether the registry describes the layout itself, not only variants of it.
    bool described = false;
    QList<XkbLayoutRegistry::Entry> variants;
};

/// Whether `language` can name a folder of the catalogues: a code such as "fr", "pt_BR" or
/// "sr@latin", and nothing that leads elsewhere.
bool isLanguageCode(const QString& language) {
    return !language.isEmpty() && language.size() <= 16 &&
           std::all_of(language.begin(), language.end(), [](QChar c) {
               return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                      (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'@';
           });
}

} // namespace

XkbLayoutRegistry XkbLayoutRegistry::load(const QString& catalogueFolder) {
    XkbLayoutRegistry registry;
    registry.catalogueFolder_ = catalogueFolder;
    // Exotic layouts too: a guest system may well use one (Neo's cousins, EurKEY, Czech coder,
    // Sun keyboards), the host compiles them like any other, and the search field keeps the
    // longer list easy to use.
    rxkb_context* context = rxkb_context_new(RXKB_CONTEXT_LOAD_EXOTIC_RULES);
    if (!context)
        return registry;
    if (!rxkb_context_parse(context, "evdev")) {
        rxkb_context_unref(context);
        return registry;
    }

    QList<LayoutGroup> groups;
    QHash<QString, qsizetype> groupOfLayout;
    QSet<QString> seen;
    for (rxkb_layout* layout = rxkb_layout_first(context); layout;
         layout = rxkb_layout_next(layout)) {
        const XkbLayoutName name{QString::fromUtf8(rxkb_layout_get_name(layout)),
                                 QString::fromUtf8(rxkb_layout_get_variant(layout))};
        // Only names that can be written back (in the settings, on the command line), once.
        const QString key = name.toString();
        if (XkbLayoutName::parse(key) != name || seen.contains(key))
            continue;
        seen.insert(key);
        const char* description = rxkb_layout_get_description(layout);
        Entry entry{name, description ? QString::fromUtf8(description) : key};
        auto group = groupOfLayout.constFind(name.layout);
        if (group == groupOfLayout.constEnd()) {
            group = groupOfLayout.insert(name.layout, groups.size());
            groups.append(LayoutGroup{});
        }
        if (name.variant.isEmpty()) {
            groups[*group].layout = std::move(entry);
            groups[*group].described = true;
        } else
            groups[*group].variants.append(std::move(entry));
    }
    rxkb_context_unref(context);

    // The list is shown to people, who look for a layout by its name rather than its code.
    QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
    const auto byDescription = [&collator](const Entry& a, const Entry& b) {
        return collator.compare(a.description, b.description) < 0;
    };
    // Variants of a layout the registry does not describe have no place to go.
    groups.removeIf([](const LayoutGroup& group) { return !group.described; });
    std::stable_sort(groups.begin(), groups.end(),
                     [&byDescription](const LayoutGroup& a, const LayoutGroup& b) {
                         return byDescription(a.layout, b.layout);
                     });
    for (LayoutGroup& group : groups) {
        std::stable_sort(group.variants.begin(), group.variants.end(), byDescription);
        registry.entries_.append(group.layout);
        registry.entries_.append(group.variants);
    }
    for (qsizetype i = 0; i < registry.entries_.size(); ++i)
        registry.index_.insert(registry.entries_[i].name.toString(), i);
    return registry;
}

std::optional<XkbLayoutRegistry::Entry> XkbLayoutRegistry::find(const XkbLayoutName& name) const {
    const auto found = index_.constFind(name.toString());
    if (found == index_.constEnd())
        return std::nullopt;
    return entries_[*found];
}

QString XkbLayoutRegistry::displayName(const XkbLayoutName& name, const QString& language) const {
    const auto entry = find(name);
    if (!entry)
        return name.toString();
    QString translated = catalogue(language).translate(entry->description);
    if (translated.isEmpty()) {
        // "fr_CA" or "fr-CA": the language's own catalogue then.
        const auto region = std::find_if(language.begin(), language.end(), [](QChar c) {
            return c == u'_' || c == u'-' || c == u'@';
        });
        if (region != language.begin() && region != language.end())
            translated =
                catalogue(language.first(region - language.begin())).translate(entry->description);
    }
    if (translated.isEmpty())
        return entry->description;
    // Some catalogues write accents as combining marks (Spanish's "Alema\u0301n"): composed,
    // the name compares equal to what the user types in the search field.
    return translated.normalized(QString::NormalizationForm_C);
}

MessageCatalog XkbLayoutRegistry::catalogue(const QString& language) const {
    const auto loaded = catalogues_.constFind(language);
    if (loaded != catalogues_.constEnd())
        return *loaded;
    MessageCatalog catalogue;
    if (isLanguageCode(language) && !catalogueFolder_.isEmpty())
        catalogue = MessageCatalog::fromFile(catalogueFolder_ + u'/' + language +
                                             QStringLiteral("/LC_MESSAGES/xkeyboard-config.mo"));
    catalogues_.insert(language, catalogue);
    return catalogue;
}

} // namespace velquin
