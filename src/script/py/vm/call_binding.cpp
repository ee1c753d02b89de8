// Binding a call's arguments to a Python function's parameters, with the
// reference interpreter's messages for every mismatch.
#include "script/py/vm/call_binding.h"

#include "script/py/compiler/code.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/ops.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <string>
#include <vector>

namespace vastrel::script::py {
namespace {

// Index i is both the position in varnames and the slot in `fast`: positional parameters come
// first, then keyword-only ones. The view points into the str the code holds.
std::string_view nameAt(Code const* code, std::uint64_t i) noexcept {
    return asStr(asTuple(code->varnames)->items()[i])->text();
}

// "'a'", "'a' and 'b'", "'a', 'b', and 'c'".
std::string joinNames(std::vector<std::string> const& names) {
    // `names` must not be empty, since the last return reads size - 2. The callers meet an
    // unfilled slot before they ask for a message. With three names the loop adds "'a', " and the
    // return adds "'b', and 'c'".
    std::string out;
    if (names.size() == 1) return names[0];
    if (names.size() == 2) return names[0] + " and " + names[1];
    for (std::size_t i = 0; i + 2 < names.size(); ++i) {
        out += names[i];
        out += ", ";
    }
    return out + names[names.size() - 2] + ", and " + names.back();
}

// An empty word in `fast` means that nothing was bound, so the missing names are the empty slots
// in [start, end). It must run before defaults fill that range.
void missingArguments(Runtime& rt, Code const* code, std::string_view qualname, Word const* fast, std::uint64_t start,
                      std::uint64_t end, bool positional) {
    std::vector<std::string> names;
    for (std::uint64_t i = start; i < end; ++i)
        if (fast[i].isEmpty()) names.push_back(fmt::format("'{}'", nameAt(code, i)));
    rt.raiseFormat(&typeErrorType, "{}() missing {} required {} argument{}: {}", qualname, names.size(),
                   positional ? "positional" : "keyword-only", names.size() == 1 ? "" : "s", joinNames(names));
}

// Keyword-only defaults are not filled in yet, so a filled keyword-only slot was passed by the
// caller. For f(a, b=1, *, c) called as f(1, 2, 3, c=4) the text is "f() takes from 1 to 2
// positional arguments but 3 positional arguments (and 1 keyword-only argument) were given".
void tooManyPositional(Runtime& rt, Code const* code, std::string_view qualname, Word const* fast,
                       std::uint64_t given, std::uint64_t defaults) {
    std::uint64_t kwonlyGiven = 0;
    for (std::uint64_t i = code->argCount; i < code->argCount + code->keywordOnlyCount; ++i)
        if (!fast[i].isEmpty()) ++kwonlyGiven;
    std::string signature;
    bool plural = false;
    if (defaults > 0) {
        plural = true;
        signature = fmt::format("from {} to {}", code->argCount - defaults, code->argCount);
    } else {
        plural = code->argCount != 1;
        signature = fmt::format("{}", code->argCount);
    }
    std::string kwonly;
    if (kwonlyGiven > 0)
        kwonly = fmt::format(" positional argument{} (and {} keyword-only argument{})", given != 1 ? "s" : "",
                             kwonlyGiven, kwonlyGiven != 1 ? "s" : "");
    rt.raiseFormat(&typeErrorType, "{}() takes {} positional argument{} but {}{} {} given", qualname, signature,
                   plural ? "s" : "", given, kwonly, given == 1 && kwonlyGiven == 0 ? "was" : "were");
}

}  // namespace

// `fast` is laid out as the positional parameters, the keyword-only ones, then the *args tuple if
// the function has one, then the **kwargs dict. `count` covers positional and keyword values
// together, the keyword values last.
bool bindArguments(Runtime& rt, Word function, Word const* arguments, std::size_t count, Word keywordNames,
                   Word* fast) {
    Function const* f = asFunction(function);
    Code const* code = asCode(f->code);
    std::string_view const qualname = asStr(f->qualifiedName)->text();
    std::uint64_t const keywords = keywordNames.isEmpty() ? 0 : asTuple(keywordNames)->length;
    std::uint64_t const given = count - keywords;
    std::uint64_t const argCount = code->argCount;
    std::uint64_t const totalArgs = argCount + code->keywordOnlyCount;
    bool const varArgs = (code->flags & code_flags::kVarArgs) != 0;
    bool const varKeywords = (code->flags & code_flags::kVarKeywords) != 0;

    // With two parameters and three positional arguments n is 2. The third goes into *args below,
    // or is reported once the keywords are bound.
    std::uint64_t const n = given < argCount ? given : argCount;
    for (std::uint64_t i = 0; i < n; ++i) fast[i] = arguments[i];
    if (varArgs) {
        // Made even when nothing is left over, so *args is then an empty tuple. It is stored in
        // `fast` before the dict below is allocated, which keeps it reachable.
        Tuple* rest = newTuple(rt.heap(), given - n);
        if (rest == nullptr) return rt.raiseNoMemory(), false;
        for (std::uint64_t i = n; i < given; ++i) rest->items()[i - n] = arguments[i];
        fast[totalArgs] = Word::object(&rest->header);
    }
    Word* keywordDict = nullptr;
    if (varKeywords) {
        // The dict goes into its slot at once, and `keywordDict` points at that slot, so later
        // insertions read the word the frame holds.
        Table* dict = newTable(rt.heap(), &dictType);
        if (dict == nullptr) return rt.raiseNoMemory(), false;
        keywordDict = &fast[totalArgs + (varArgs ? 1 : 0)];
        *keywordDict = Word::object(&dict->header);
    }
    // Functions and code never move and are held by the frame, so `f` and
    // `code` stay good across the allocations above.
    for (std::uint64_t k = 0; k < keywords; ++k) {
        Word const keyword = asTuple(keywordNames)->items()[k];
        Word const value = arguments[given + k];
        // Starting past the positional-only parameters means their names never match a keyword.
        // For f(a, /, **kw), the call f(1, a=2) puts 'a' into kw.
        std::uint64_t j = code->positionalOnlyCount;
        for (; j < totalArgs; ++j) {
            Word const name = asTuple(code->varnames)->items()[j];
            if (name == keyword || asStr(name)->text() == asStr(keyword)->text()) break;
        }
        if (j == totalArgs) {
            if (keywordDict == nullptr) {
                // All the call's keywords are searched, not just the one that failed, so that one
                // message names every positional-only parameter passed by name.
                std::vector<std::string> positionalOnly;
                for (std::uint64_t m = 0; m < keywords; ++m) {
                    std::string_view const kw = asStr(asTuple(keywordNames)->items()[m])->text();
                    for (std::uint64_t p = 0; p < code->positionalOnlyCount; ++p)
                        if (nameAt(code, p) == kw) positionalOnly.emplace_back(kw);
                }
                if (!positionalOnly.empty()) {
                    std::string joined;
                    for (std::size_t m = 0; m < positionalOnly.size(); ++m)
                        joined += (m > 0 ? ", " : "") + positionalOnly[m];
                    rt.raiseFormat(&typeErrorType,
                                   "{}() got some positional-only arguments passed as keyword arguments: '{}'",
                                   qualname, joined);
                    return false;
                }
                rt.raiseFormat(&typeErrorType, "{}() got an unexpected keyword argument '{}'", qualname,
                               asStr(keyword)->text());
                return false;
            }
            if (!setItem(rt, *keywordDict, keyword, value)) return false;
            continue;
        }
        // The slot was filled by a positional argument, as in f(1, a=2), or by an earlier keyword
        // of the same name.
        if (!fast[j].isEmpty()) {
            rt.raiseFormat(&typeErrorType, "{}() got multiple values for argument '{}'", qualname,
                           asStr(keyword)->text());
            return false;
        }
        fast[j] = value;
    }

    std::uint64_t const defaultCount = f->defaults.isEmpty() ? 0 : asTuple(f->defaults)->length;
    // Checked after the keywords, so a bad keyword is reported first and the message can count the
    // keyword-only arguments given.
    if (given > argCount && !varArgs) {
        tooManyPositional(rt, code, qualname, fast, given, defaultCount);
        return false;
    }
    if (given < argCount) {
        // Defaults belong to the last positional parameters: with argCount 4 and two defaults,
        // slots 2 and 3 have one.
        std::uint64_t const firstDefault = argCount - defaultCount;
        for (std::uint64_t i = given; i < firstDefault; ++i) {
            if (fast[i].isEmpty()) {
                missingArguments(rt, code, qualname, fast, 0, firstDefault, true);
                return false;
            }
        }
        // Skips defaults whose parameters were given by position. With argCount 4, two defaults
        // and three given, i starts at 1 and only slot 3 is looked at. A slot filled by keyword
        // keeps its value.
        for (std::uint64_t i = n > firstDefault ? n - firstDefault : 0; i < defaultCount; ++i)
            if (fast[firstDefault + i].isEmpty()) fast[firstDefault + i] = asTuple(f->defaults)->items()[i];
    }
    if (code->keywordOnlyCount > 0) {
        bool missing = false;
        for (std::uint64_t i = argCount; i < totalArgs; ++i) {
            if (!fast[i].isEmpty()) continue;
            Word value;
            // Keyword-only defaults are found by parameter name, not by position. A parameter
            // without one doesn't end the loop, so the error lists all that are missing.
            if (!f->keywordDefaults.isEmpty() &&
                tableGet(rt.heap(), rt.budget(), f->keywordDefaults, asTuple(code->varnames)->items()[i], value) ==
                    TableOutcome::Ok) {
                fast[i] = value;
                continue;
            }
            missing = true;
        }
        if (missing) {
            missingArguments(rt, code, qualname, fast, argCount, totalArgs, false);
            return false;
        }
    }
    return true;
}

}  // namespace vastrel::script::py
