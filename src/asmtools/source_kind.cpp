#include "asmtools/source_kind.h"

namespace asmtools {
namespace {

std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

SourceState chooseSourceKind(SourceState current, std::string_view fileName,
                             const SourceKindSettings& settings) {
    if (!settings.highlighting) return {current.kind, false};
    const auto slash = fileName.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const auto dot = name.rfind('.');
    const std::string ext =
        (dot == std::string_view::npos ? std::string() : upperAscii(name.substr(dot))) + ";";
    if ((upperAscii(settings.asmExtensions) + ";").find(ext) != std::string::npos)
        return {SourceKind::Assembly, true, ext == ".S;"};
    if ((upperAscii(settings.cExtensions) + ";").find(ext) != std::string::npos)
        return {SourceKind::C, true};
    return {current.kind, false};
}

}  // namespace asmtools
