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

}  // namespace

BOOL GetSaveFileName(OPENFILENAME* ofn) {
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
    FileDialogRequest request;
    request.owner = isNull(ofn->hwndOwner) || IsWindow(ofn->hwndOwner) ? ofn->hwndOwner : HWND{};
    request.types = filterTypes(ofn->lpstrFilter);
    request.typeIndex = static_cast<int>(ofn->nFilterIndex);
    request.fileName.assign(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    request.flags = ofn->Flags;

    std::optional<FileDialogAnswer> answer;
    {
        core::OwnerDisabled disabled(request.owner);
        answer = backend().saveFileName(request);
    }
    if (!answer || answer->path.empty()) return FALSE;
    const std::string& path = answer->path;
    // The whole path or nothing: a name cut to fit would be another file.
    if (path.size() >= ofn->nMaxFile || path.size() > 0xFFFE) return FALSE;

    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t fileOffset = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    std::size_t extension = path.size();  // no extension: the terminating 0
    if (dot != std::string::npos && dot >= fileOffset) extension = dot + 1 == path.size() ? 0 : dot + 1;

    copyBounded(ofn->lpstrFile, ofn->nMaxFile, path);
    copyBounded(ofn->lpstrFileTitle, ofn->nMaxFileTitle, path.substr(fileOffset));
    ofn->nFileOffset = static_cast<WORD>(fileOffset);
    ofn->nFileExtension = static_cast<WORD>(extension);
    const int typeCount = static_cast<int>(request.types.size());
    ofn->nFilterIndex = typeCount == 0 ? 0 : static_cast<DWORD>(std::clamp(answer->typeIndex, 1, typeCount));
    return TRUE;
}

}  // namespace plat
