/*
 * Chooses a source's colouring by looking up its file name's extension in the option lists,
 * assembly first, so an extension found in both counts as assembly.
 */
#include "asmtools/source_kind.h"

#include "text/strings.h"

namespace asmtools {

SourceState chooseSourceKind(SourceState current, std::string_view fileName,
                             const SourceKindSettings& settings) {
    if (!settings.highlighting) return {current.kind, false};
    const auto slash = fileName.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const auto dot = name.rfind('.');
    // The closing ";" keeps ".C" from matching inside ".CPP", and a dot in a directory name plays
    // no part.
    const std::string ext =
        (dot == std::string_view::npos ? std::string() : text::upper(name.substr(dot))) + ";";
    if ((text::upper(settings.asmExtensions) + ";").find(ext) != std::string::npos)
        return {SourceKind::Assembly, true, ext == ".S;"};
    if ((text::upper(settings.cExtensions) + ";").find(ext) != std::string::npos)
        return {SourceKind::C, true};
    return {current.kind, false};
}

}  // namespace asmtools
