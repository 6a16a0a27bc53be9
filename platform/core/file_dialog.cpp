// The common save dialog: the types of the filter list go to the backend,
// the chosen name comes back into the caller's buffers.
#include <algorithm>
#include <cstring>

#include "platform/core/state.h"
#include "platform/dialogs.h"
#include "platform/window.h"

namespace plat {

namespace {

// A filter list longer than this is taken as missing its end.
constexpr std::size_t maxFilterLength = 4096;

// Reads the pairs of description and pattern, each ending in a 0, up to the
// empty string that ends the list; a list that runs past the bound keeps the
// pairs read before.
std::vector<std::pair<std::string, std::string>> filterTypes(const char* filter) {
    std::vector<std::pair<std::string, std::string>> types;
    if (!filter) return types;
    std::size_t at = 0;
    auto next = [&](std::string& out) {
        std::size_t start = at;
        while (at < maxFilterLength && filter[at] != '\0') ++at;
        if (at >= maxFilterLength) return false;
        out.assign(filter + start, at - start);
        ++at;
        return true;
    };
    for (;;) {
        std::string description, pattern;
        if (!next(description) || description.empty()) break;
        if (!next(pattern)) break;
        types.emplace_back(std::move(description), std::move(pattern));
    }
    return types;
}

void copyBounded(char* buffer, DWORD size, const std::string& text) {
    if (!buffer || size == 0) return;
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// Where the file's own name starts.
std::size_t fileOffsetOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

bool hasExtension(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string::npos && dot >= fileOffsetOf(path);
}

std::string typeExtension(const FileDialogRequest& request, int typeIndex) {
    if (request.defaultExtension.empty()) return {};
    if (typeIndex >= 1 && typeIndex <= static_cast<int>(request.types.size())) {
        const std::string& patterns = request.types[static_cast<std::size_t>(typeIndex - 1)].second;
        const std::string first = patterns.substr(0, patterns.find(';'));
        if (first.size() > 2 && first.compare(0, 2, "*.") == 0 && first.find_first_of("*?[]/\\. ", 2) == std::string::npos)
            return first.substr(2);
    }
    return request.defaultExtension;
}

BOOL GetSaveFileName(OPENFILENAME* ofn) {
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
    FileDialogRequest request;
    request.owner = isNull(ofn->hwndOwner) || IsWindow(ofn->hwndOwner) ? ofn->hwndOwner : HWND{};
    request.types = filterTypes(ofn->lpstrFilter);
    request.typeIndex = static_cast<int>(ofn->nFilterIndex);
    request.fileName.assign(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    request.flags = ofn->Flags;
    if (ofn->lpstrDefExt) request.defaultExtension.assign(ofn->lpstrDefExt, strnlen(ofn->lpstrDefExt, 16));

    std::optional<FileDialogAnswer> answer;
    {
        core::OwnerDisabled disabled(request.owner);
        answer = backend().saveFileName(request);
    }
    if (!answer || answer->path.empty()) return FALSE;
    const int typeCount = static_cast<int>(request.types.size());
    const int typeIndex = typeCount == 0 ? 0 : std::clamp(answer->typeIndex, 1, typeCount);
    std::string path = answer->path;
    if (!hasExtension(path) && path.back() != '/') {
        const std::string extension = typeExtension(request, typeIndex);
        if (!extension.empty()) path += "." + extension;
    }
    // The whole path or nothing: a name cut to fit would be another file.
    if (path.size() >= ofn->nMaxFile || path.size() > 0xFFFE) return FALSE;

    const std::size_t fileOffset = fileOffsetOf(path);
    const std::size_t dot = path.find_last_of('.');
    std::size_t extension = path.size();  // no extension: the terminating 0
    if (dot != std::string::npos && dot >= fileOffset) extension = dot + 1 == path.size() ? 0 : dot + 1;

    copyBounded(ofn->lpstrFile, ofn->nMaxFile, path);
    copyBounded(ofn->lpstrFileTitle, ofn->nMaxFileTitle, path.substr(fileOffset));
    ofn->nFileOffset = static_cast<WORD>(fileOffset);
    ofn->nFileExtension = static_cast<WORD>(extension);
    ofn->nFilterIndex = static_cast<DWORD>(typeIndex);
    return TRUE;
}

}  // namespace plat
