/*
 * Looks up each localization key in order and passes the texts as numbered arguments to a fmt
 * format, whose result goes into the label when it starts.
 */
#include "foundation/Localization/LocalizedLabel.h"

#include "engine/ui/Widgets.h"
#include "foundation/Localization/Localization.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <cassert>

namespace Zelvorin {

void LocalizedLabel::Start() { Localize(); }

std::string LocalizedLabel::FormattedText() const
{
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    for (const std::string& key : LocalizationKeys) {
        assert(!Localization::Trim(key).empty() && "a LocalizedLabel needs its localization keys authored");
        arguments.push_back(Localization::Localize(key));
    }
    const std::string& format = StringFormat.empty() ? std::string("{0}") : StringFormat;
    // The format is authored data checked only at run time; vformat throws on a missing argument
    // or malformed braces.
    try {
        return fmt::vformat(format, arguments);
    } catch (const fmt::format_error&) {
        return format;
    }
}

void LocalizedLabel::Localize()
{
    if (Label)
        Label->Value = FormattedText();
}

} // namespace Zelvorin
