// What each key does in Zarn, for the key test: window numbers, menu
// titles and hot keys from the language file's menus, the status line, the
// editor's key maps, typed characters; and how a key may have been changed
// on its way from the terminal.
#pragma once
#include "term/multiplexer.h"
#include "ui/key_test_dialog.h"
#include "ui/language_file.h"

namespace app {

class IdeKeyMeanings final : public ui::KeyMeaningSource {
public:
    IdeKeyMeanings(const ui::LanguageMenus& menus, term::Multiplexer multiplexer)
        : menus_(menus), multiplexer_(multiplexer) {}
    ui::KeyMeaning meaningOf(const tv::KeyEvent& key) const override;

private:
    const ui::LanguageMenus& menus_;
    term::Multiplexer multiplexer_;
};

}  // namespace app
