// The help document is the user's manual: every menu item is described in it
// under its path, the render tool's options are its --help text, and each
// menu's mnemonics lead to one item only.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/resources/resource_parts.h"
#include "tools/render/render_options.h"

namespace spiralux::testing {
namespace {

std::string helpDocument() {
    std::ifstream in(SPIRALUX_HELP_DOCUMENT);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text a user reads on the item: no mnemonic mark, no accelerator text.
std::string shownText(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i)
        if (text[i] != '&' || (i + 1 < text.size() && text[i + 1] == '&')) shown += text[i];
    return shown;
}

std::string htmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Every item that is not a popup, as "File &gt; Save as" (the path the document
// writes in bold, in HTML).
void collectPaths(const std::vector<plat::MenuItemTemplate>& items, const std::string& prefix,
                  std::vector<std::string>& paths) {
    for (const plat::MenuItemTemplate& item : items) {
        if (item.separator) continue;
        const std::string path = prefix + htmlEscaped(shownText(item.text));
        if (item.popup.empty())
            paths.push_back(path);
        else
            collectPaths(item.popup, path + " &gt; ", paths);
    }
}

TEST(HelpDocument, DescribesEveryMenuItemUnderItsPath) {
    const std::string document = helpDocument();
    ASSERT_FALSE(document.empty()) << "cannot read " << SPIRALUX_HELP_DOCUMENT;
    std::vector<std::string> paths;
    collectPaths(resources::mainMenu().items, "", paths);
    ASSERT_GT(paths.size(), 30u);
    for (const std::string& path : paths) {
        const std::string entry = "<b>" + path + "</b>";
        const std::size_t at = document.find(entry);
        EXPECT_NE(at, std::string::npos) << "the help document has no entry " << entry;
        if (at == std::string::npos) continue;
        // What it does follows, in the same paragraph or list item.
        std::size_t said = at + entry.size();
        while (said < document.size() && std::isspace(static_cast<unsigned char>(document[said]))) ++said;
        EXPECT_TRUE(said + 3 < document.size() && document[said] != '<') << entry << " is not followed by what it does";
    }
}

TEST(HelpDocument, ListsTheRenderToolsOptionsAsItsHelpSaysThem) {
    const std::string document = helpDocument();
    const std::string block = "<pre id=\"render-help\">\n" + htmlEscaped(render::renderUsage) + "</pre>";
    EXPECT_NE(document.find(block), std::string::npos)
        << "the help document's render section differs from spiralux-render --help; it should hold\n"
        << block;
}

// Alt and a letter in an open menu picks one item only.
TEST(MenuText, EveryMenusMnemonicsDiffer) {
    struct Menu {
        std::string name;
        const std::vector<plat::MenuItemTemplate>* items;
    };
    const plat::MenuTemplate bar = resources::mainMenu();
    std::vector<Menu> menus{{"the menu bar", &bar.items}};
    for (std::size_t m = 0; m < menus.size(); ++m) {
        std::set<char> letters;
        for (const plat::MenuItemTemplate& item : *menus[m].items) {
            if (!item.popup.empty()) menus.push_back({shownText(item.text), &item.popup});
            const std::size_t mark = item.text.find('&');
            if (mark == std::string::npos || mark + 1 >= item.text.size()) continue;
            const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(item.text[mark + 1])));
            EXPECT_TRUE(letters.insert(letter).second)
                << "in " << menus[m].name << ", \"" << item.text << "\" takes '" << letter << "' again";
        }
    }
}

}  // namespace
}  // namespace spiralux::testing
