/*
 * Turns report script source into a ScriptProgram tree, and also reads single routine headings and
 * type texts declared by a host. The text is tokenized first, then a Reader walks the tokens from
 * left to right by recursive descent, roughly one method per grammar rule. For a program it
 * gathers routines, types and constants in the result and keeps a stack of scopes, so a plain name
 * is checked as it is read, except inside WITH. The host entry points run the same rules without a
 * program and resolve types through a lookup. The first error stops the parse with
 * EScriptCompileError, which carries a row and column.
 */
#include "ScriptParser.h"

#include "ReportScriptTexts.h"
#include "ScriptError.h"
#include "ScriptLibrary.h"

namespace T = ReportScriptTexts;

// The argument must be upper case, like the keys; each type keeps the spelling given here. An
// unknown name gives a null ScriptTypeRef, which typeReference() takes as a cue to search further.
// The table is built on first use and shared by later calls.
ScriptTypeRef ScriptParser::builtinType(const QString &upper)
{
    static const QHash<QString, ScriptTypeRef> types = [] {
        QHash<QString, ScriptTypeRef> table;
        const auto add = [&](ScriptType::Kind kind, const QStringList &names) {
            for (const QString &name : names)
                table.insert(name.toUpper(), ScriptType::simple(kind, name));
        };
        add(ScriptType::Integer, {"Integer", "LongInt", "Cardinal", "Byte", "Word", "SmallInt",
                                  "ShortInt", "LongWord", "Int64", "TColor"});
        add(ScriptType::Float, {"Double", "Extended", "Single", "Real"});
        add(ScriptType::Currency, {"Currency"});
        add(ScriptType::DateTime, {"TDateTime", "TDate", "TTime"});
        add(ScriptType::Boolean, {"Boolean"});
        add(ScriptType::String, {"String", "AnsiString", "WideString", "UnicodeString"});
        add(ScriptType::Char, {"Char", "AnsiChar", "WideChar"});
        add(ScriptType::Variant, {"Variant"});
        add(ScriptType::Class, {"TObject", "Exception"});
        return table;
    }();
    return types.value(upper);
}

// Holds the state of one parse. The token list and the owner are kept by reference and pointer, so
// both must outlive the Reader. Each text needs a new Reader, because the position only moves
// forward.
class ScriptParser::Reader
{
public:
    Reader(const QList<ScriptToken> &tokens, const ScriptParser *owner)
        : m_tokens(tokens)
        , m_owner(owner)
    {}

    // --- program -------------------------------------------------------
    std::unique_ptr<ScriptProgram> program()
    {
        auto program = std::make_unique<ScriptProgram>();
        m_program = program.get();
        auto main = std::make_unique<ScriptRoutine>();
        main->signature.name = QStringLiteral("main");
        // Taken before the move below, which leaves main empty. The routine itself stays where it
        // is on the heap, so m_routine remains valid while program->routines grows.
        m_routine = main.get();
        program->routines.push_back(std::move(main));
        // This outermost scope must exist before the first declaration, since declare() works on
        // m_scopes.back(), which is undefined for an empty stack.
        m_scopes.push_back({});
        if (accept(u"PROGRAM")) {
            program->name = identifier().text;
            expect(u";");
        }
        if (accept(u"USES")) { // units are the host's: nothing to load
            do
                identifier();
            while (accept(u","));
            expect(u";");
        }
        block(program->main()->block, true);
        if (!peek().is(u"."))
            fail(T::Expected.arg(QStringLiteral(".")));
        next();
        if (peek().kind != ScriptToken::End)
            fail(T::SyntaxError);
        return program;
    }

    ScriptSignature signature()
    {
        ScriptSignature result;
        const bool isFunction = peek().is(u"FUNCTION");
        if (!isFunction && !peek().is(u"PROCEDURE"))
            fail(T::Expected.arg(u"procedure"));
        next();
        result.name = identifier().text;
        parameterList(result.params);
        if (isFunction) {
            expect(u":");
            result.result = typeReference();
        }
        // The semicolon is optional, so host text may end right after the heading.
        accept(u";");
        return result;
    }

    // Reads an enumeration in parentheses and leaves anything else to typeReference(). enumValues
    // may be null, and it is not touched when the text is no enumeration; typeSection() uses the
    // list to number the values.
    ScriptTypeRef typeDefinition(const QString &name, QStringList *enumValues)
    {
        if (peek().is(u"(")) {
            auto type = std::make_shared<ScriptType>();
            type->kind = ScriptType::Enum;
            type->name = name;
            next();
            do
                type->enumValues << identifier().text;
            while (accept(u","));
            expect(u")");
            if (enumValues)
                *enumValues = type->enumValues;
            return type;
        }
        return typeReference();
    }

    bool atEnd() const { return peek().kind == ScriptToken::End; }

    TypeLookup lookup;

private:
    // --- tokens --------------------------------------------------------
    const ScriptToken &peek(int ahead = 0) const
    {
        // Looking past the end gives the last token again, so callers can look ahead without
        // checking bounds. The list must hold at least one token.
        const int at = qMin(m_pos + ahead, int(m_tokens.size()) - 1);
        return m_tokens.at(at);
    }
    // Returns the current token and steps on, but stays put on the last one. The reference points
    // into the token list, so it can still be read after later calls.
    const ScriptToken &next() { return m_tokens.at(m_pos < m_tokens.size() - 1 ? m_pos++ : m_pos); }
    bool accept(QStringView word)
    {
        if (!peek().is(word))
            return false;
        next();
        return true;
    }
    void expect(QStringView word)
    {
        if (!accept(word))
            fail(T::Expected.arg(word.toString().toLower()));
    }
    const ScriptToken &identifier()
    {
        if (peek().kind != ScriptToken::Identifier || ScriptLexer::isReserved(peek().upper))
            fail(T::IdentifierExpected);
        return next();
    }
    [[noreturn]] void fail(const QString &message) const { failAt(peek(), message); }
    [[noreturn]] static void failAt(const ScriptToken &at, const QString &message)
    {
        throw EScriptCompileError({ScriptMessage{at.row, at.col, message}});
    }

    // Counts the recursion depth for as long as it lives, in statement(), expression() and
    // factor(). Without the limit, a long run of opening parentheses could use up the call stack.
    struct Nesting
    {
        explicit Nesting(Reader *reader)
            : m_reader(reader)
        {
            if (++m_reader->m_depth > MaxNesting)
                m_reader->fail(T::NestingTooDeep);
        }
        ~Nesting() { --m_reader->m_depth; }
        Reader *m_reader;
    };

    // --- names ---------------------------------------------------------
    void declare(const ScriptToken &at, const QString &upper)
    {
        // Only the innermost scope is checked, so a routine may reuse a name from outside but not
        // declare one twice in its own block.
        if (m_scopes.back().contains(upper))
            failAt(at, T::Duplicate.arg(at.text));
        m_scopes.back().insert(upper);
    }
    // Answers whether a plain name can mean anything at this point, without saying what. The name
    // must be upper case. All open scopes are searched, so a nested routine sees the names of the
    // routines around it.
    bool known(const QString &upper) const
    {
        for (const QSet<QString> &scope : m_scopes)
            if (scope.contains(upper))
                return true;
        if (m_owner->m_globals.contains(upper) || builtinType(upper)
            || m_program->types.contains(upper))
            return true;
        // These mean something without being declared; statement() itself writes RESULT for an
        // assignment to the function's name.
        static const QSet<QString> words = {"TRUE", "FALSE", "RESULT", "EXCEPTION"};
        if (words.contains(upper))
            return true;
        for (const ScriptLibrary *library : m_owner->m_libraries)
            if (library->findFunction(upper) || library->findClass(upper)
                || library->findType(upper) || library->constants().contains(upper))
                return true;
        return false;
    }

    // --- declarations ----------------------------------------------------
    void block(ScriptBlock &target, bool isMain)
    {
        // Sections may come in any order and repeat, each adding to the same block. Their order
        // still matters to the script, because a name becomes known only once its declaration has
        // been read.
        for (;;) {
            if (accept(u"CONST"))
                constSection(target);
            else if (accept(u"TYPE"))
                typeSection(target);
            else if (accept(u"VAR"))
                varSection(target);
            else if (peek().is(u"PROCEDURE") || peek().is(u"FUNCTION"))
                routine(target);
            else
                break;
        }
        // Only the main block may end this way; a routine without BEGIN fails below.
        if (isMain && peek().is(u".")) { // a program of declarations only
            target.body = std::make_unique<ScriptStmt>();
            return;
        }
        if (!peek().is(u"BEGIN"))
            fail(T::Expected.arg(u"begin"));
        target.body = statement();
    }

    void constSection(ScriptBlock &target)
    {
        while (peek().kind == ScriptToken::Identifier && !ScriptLexer::isReserved(peek().upper)) {
            const ScriptToken &name = identifier();
            // The type is read for its syntax and then dropped; the constant takes its kind from
            // the value alone.
            if (accept(u":"))
                typeReference();
            expect(u"=");
            ScriptExprPtr value = expression();
            if (value->kind != ScriptExpr::Literal)
                value = foldConstant(std::move(value));
            declare(name, name.upper);
            target.constants.insert(name.upper, value->value);
            expect(u";");
        }
    }

    // Turns a minus before a numeric literal into a literal, changing the node in place: -5
    // arrives as Unary with 5 on its left and leaves as a Literal holding -5. Any other shape ends
    // in a syntax error, so callers may read value->value from the result straight away.
    ScriptExprPtr foldConstant(ScriptExprPtr value)
    {
        // Constants are literals, optionally signed; anything else is
        // evaluated at run time as a variable initialised once.
        if (value->kind == ScriptExpr::Unary && value->op == u"-" && value->left->kind == ScriptExpr::Literal
            && value->left->value.scalar.isNumber()) {
            const Variant &v = value->left->value.scalar;
            value->kind = ScriptExpr::Literal;
            // v refers to the left child, so overwriting value->value does not disturb it.
            // Integers are negated as integers because a double is exact only up to 2^53.
            value->value = v.isInteger() ? Variant(-v.toInt64()) : Variant(-v.toDouble());
            return value;
        }
        fail(T::SyntaxError);
    }

    void typeSection(ScriptBlock &target)
    {
        while (peek().kind == ScriptToken::Identifier && !ScriptLexer::isReserved(peek().upper)) {
            const ScriptToken &name = identifier();
            expect(u"=");
            // The name is taken before its type is read but enters m_program->types only
            // afterwards, so within its own definition it cannot resolve to the type being
            // defined.
            declare(name, name.upper);
            QStringList enumValues;
            ScriptTypeRef type = typeDefinition(name.text, &enumValues);
            // Values are numbered by position: (Red, Green, Blue) stores RED = 0, GREEN = 1 and
            // BLUE = 2 as ordinary constants, which ordinalConstant() can later use as array
            // bounds.
            for (int i = 0; i < enumValues.size(); ++i) {
                const QString upper = enumValues.at(i).toUpper();
                m_scopes.back().insert(upper);
                target.constants.insert(upper, Variant(i));
            }
            m_program->types.insert(name.upper, type);
            expect(u";");
        }
    }

    void varSection(ScriptBlock &target)
    {
        while (peek().kind == ScriptToken::Identifier && !ScriptLexer::isReserved(peek().upper)) {
            QList<ScriptToken> names;
            do
                names << identifier();
            while (accept(u","));
            expect(u":");
            ScriptTypeRef type = typeReference();
            ScriptExprPtr initial;
            // An initial value is allowed for a single name only. That is why the loop below can
            // move it: it is either null or meant for the one variable.
            if (names.size() == 1 && accept(u"="))
                initial = expression();
            expect(u";");
            for (const ScriptToken &name : names) {
                declare(name, name.upper);
                target.variables.push_back({name.upper, name.text, type, std::move(initial)});
            }
        }
    }

    void routine(ScriptBlock &target)
    {
        const ScriptToken at = peek();
        auto routine = std::make_unique<ScriptRoutine>();
        ScriptRoutine *raw = routine.get();
        raw->outer = m_routine;
        // Indexes follow the order of the headings: main is 0, the first routine 1 and a routine
        // nested in it 2, as the outer one is added before its body is parsed.
        raw->index = int(m_program->routines.size());
        m_program->routines.push_back(std::move(routine));
        raw->signature = signature();
        const QString upper = raw->signature.name.toUpper();
        // Declared in the outer scope and before the body is parsed, so the routine can call
        // itself and later ones can call it.
        declare(at, upper);
        target.routines.insert(upper, raw);

        // m_routine steers the RESULT rewrite and the search for constants, so it must point to
        // the outer routine again once this body is done.
        ScriptRoutine *saved = m_routine;
        m_routine = raw;
        m_scopes.push_back({});
        for (const ScriptParam &param : raw->signature.params)
            m_scopes.back().insert(param.name);
        block(raw->block, false);
        expect(u";");
        m_scopes.pop_back();
        m_routine = saved;
    }

    // A missing list and () both leave params empty. Names before one colon share mode, type and
    // default: (a, b: Integer; var c: Double) yields three entries, the first two alike except for
    // the name.
    void parameterList(std::vector<ScriptParam> &params)
    {
        if (!accept(u"("))
            return;
        if (accept(u")"))
            return;
        do {
            ScriptParam::Mode mode = ScriptParam::Value;
            if (accept(u"VAR"))
                mode = ScriptParam::Var;
            else if (accept(u"CONST"))
                mode = ScriptParam::Const;
            else
                accept(u"OUT") ? void(mode = ScriptParam::Var) : void();
            QStringList names;
            do
                names << identifier().upper;
            while (accept(u","));
            ScriptTypeRef type;
            bool openArray = false;
            if (accept(u":")) {
                // Only looked at, not consumed, as typeReference() still needs the word ARRAY. A
                // fixed array[0..3] has a bracket next and does not set the flag.
                if (peek().is(u"ARRAY") && peek(1).is(u"OF"))
                    openArray = true;
                type = typeReference();
            }
            bool hasDefault = false;
            ScriptValue defaultValue;
            if (accept(u"=")) {
                ScriptExprPtr value = expression();
                if (value->kind != ScriptExpr::Literal)
                    value = foldConstant(std::move(value));
                hasDefault = true;
                defaultValue = value->value;
            }
            for (const QString &name : names)
                params.push_back({name, mode, type, openArray, hasDefault, defaultValue});
        } while (accept(u";"));
        expect(u")");
    }

    // Builds arrays and sets itself, calling back for the element type, and resolves a name in a
    // fixed order: built-in types, types of the program, the lookup, then the libraries. The first
    // hit wins, so a script type named Integer would not replace the built-in one.
    ScriptTypeRef typeReference()
    {
        if (accept(u"ARRAY")) {
            auto type = std::make_shared<ScriptType>();
            type->kind = ScriptType::Array;
            type->name = QStringLiteral("array");
            if (accept(u"[")) {
                type->dynamic = false;
                type->low = ordinalConstant();
                expect(u"..");
                type->high = ordinalConstant();
                expect(u"]");
            }
            expect(u"OF");
            if (accept(u"CONST"))
                type->element = ScriptType::simple(ScriptType::Variant, QStringLiteral("Variant"));
            else
                type->element = typeReference();
            return type;
        }
        if (accept(u"SET")) {
            expect(u"OF");
            auto type = std::make_shared<ScriptType>();
            type->kind = ScriptType::Set;
            type->element = typeDefinition(QString(), nullptr);
            return type;
        }
        if (peek().is(u"(")) {
            QStringList values;
            return typeDefinition(QString(), &values);
        }
        const ScriptToken &name = identifier();
        if (ScriptTypeRef type = builtinType(name.upper))
            return type;
        if (m_program && m_program->types.contains(name.upper))
            return m_program->types.value(name.upper);
        if (lookup)
            if (ScriptTypeRef type = lookup(name.upper))
                return type;
        if (m_program)
            for (const ScriptLibrary *library : m_owner->m_libraries) {
                if (ScriptTypeRef type = library->findType(name.upper))
                    return type;
                // Each mention of a library class makes a new ScriptType, so two variables of one
                // class hold different pointers. Compare such types by kind and name.
                if (library->findClass(name.upper)) {
                    auto type = std::make_shared<ScriptType>();
                    type->kind = ScriptType::Class;
                    type->name = name.text;
                    return type;
                }
            }
        // The unknown name is kept on a Variant type. A script gets the error below instead,
        // placed at the name itself because peek() has already moved on.
        if (!m_program) // a host declaration naming a type scripts never see
            return ScriptType::simple(ScriptType::Variant, name.text);
        failAt(name, T::UnknownType.arg(name.text));
    }

    // Accepts an integer literal, a negated one or the name of a constant, so array[-1..3] works.
    // Other expressions, such as 2 + 1, are not computed and end in a syntax error.
    qint64 ordinalConstant()
    {
        ScriptExprPtr value = expression();
        if (value->kind == ScriptExpr::Unary && value->op == u"-")
            value = foldConstant(std::move(value));
        if (value->kind == ScriptExpr::Literal && value->value.scalar.isInteger())
            return value->value.scalar.toInt64();
        // Searches from the current routine outwards, so the nearest constant of that name wins.
        if (value->kind == ScriptExpr::Name)
            for (const ScriptRoutine *r = m_routine; r; r = r->outer)
                if (r->block.constants.contains(value->name))
                    return r->block.constants.value(value->name).scalar.toInt64();
        fail(T::SyntaxError);
    }

    // --- statements ------------------------------------------------------
    ScriptStmtPtr make(ScriptStmt::Kind kind, const ScriptToken &at)
    {
        auto stmt = std::make_unique<ScriptStmt>();
        stmt->kind = kind;
        stmt->row = at.row;
        stmt->col = at.col;
        return stmt;
    }

    // Leaves the closing word for the caller. An empty list or a semicolon before the closing word
    // is accepted, but a := 1 b := 2 fails for want of a semicolon. The loop cannot stall: when
    // statement() returns Empty without consuming anything, the next token must be a semicolon or
    // the closing word, or the parse fails.
    void statementList(std::vector<ScriptStmtPtr> &into, QStringView until1, QStringView until2 = {})
    {
        for (;;) {
            if (peek().is(until1) || (!until2.isEmpty() && peek().is(until2)))
                return;
            into.push_back(statement());
            if (!accept(u";")) {
                if (peek().is(until1) || (!until2.isEmpty() && peek().is(until2)))
                    return;
                fail(T::Expected.arg(QStringLiteral(";")));
            }
        }
    }

    ScriptStmtPtr statement()
    {
        Nesting nesting(this);
        const ScriptToken at = peek();
        if (accept(u"BEGIN")) {
            auto stmt = make(ScriptStmt::Compound, at);
            statementList(stmt->body, u"END");
            expect(u"END");
            return stmt;
        }
        if (accept(u"IF")) {
            auto stmt = make(ScriptStmt::If, at);
            stmt->value = expression();
            expect(u"THEN");
            stmt->body.push_back(optionalStatement());
            // ELSE goes to the nearest IF, because the inner statement() call sees it first.
            if (accept(u"ELSE"))
                stmt->otherwise.push_back(optionalStatement());
            return stmt;
        }
        if (accept(u"CASE"))
            return caseStatement(at);
        if (accept(u"FOR")) {
            auto stmt = make(ScriptStmt::For, at);
            stmt->target = nameExpression();
            expect(u":=");
            stmt->value = expression();
            if (accept(u"DOWNTO"))
                stmt->downto = true;
            else
                expect(u"TO");
            stmt->limit = expression();
            expect(u"DO");
            stmt->body.push_back(optionalStatement());
            return stmt;
        }
        if (accept(u"WHILE")) {
            auto stmt = make(ScriptStmt::While, at);
            stmt->value = expression();
            expect(u"DO");
            stmt->body.push_back(optionalStatement());
            return stmt;
        }
        if (accept(u"REPEAT")) {
            auto stmt = make(ScriptStmt::Repeat, at);
            statementList(stmt->body, u"UNTIL");
            expect(u"UNTIL");
            stmt->value = expression();
            return stmt;
        }
        if (accept(u"WITH")) {
            auto stmt = make(ScriptStmt::With, at);
            do
                stmt->withObjects.push_back(expression());
            while (accept(u","));
            expect(u"DO");
            // Raised after the objects are parsed, so their names are checked as outside. In the
            // body an unknown name may be a member of one of them, so nameExpression() lets it
            // pass.
            ++m_withDepth;
            stmt->body.push_back(optionalStatement());
            --m_withDepth;
            return stmt;
        }
        if (accept(u"TRY"))
            return tryStatement(at);
        if (accept(u"RAISE")) {
            auto stmt = make(ScriptStmt::Raise, at);
            if (!peek().is(u";") && !peek().is(u"END") && !peek().is(u"ELSE")
                && !peek().is(u"UNTIL") && !peek().is(u"EXCEPT") && !peek().is(u"FINALLY"))
                stmt->value = expression();
            return stmt;
        }
        static const QHash<QString, ScriptStmt::Kind> flow = {
            {"EXIT", ScriptStmt::Exit}, {"BREAK", ScriptStmt::Break},
            {"CONTINUE", ScriptStmt::Continue}};
        // These words act as statements only while the script has not declared the name itself; a
        // procedure called Exit is then called like any other.
        if (at.kind == ScriptToken::Identifier && flow.contains(at.upper) && !shadowed(at.upper)) {
            next();
            auto stmt = make(flow.value(at.upper), at);
            if (stmt->kind == ScriptStmt::Exit && accept(u"(")) {
                if (!peek().is(u")"))
                    stmt->value = expression();
                expect(u")");
            }
            return stmt;
        }
        // The word is not consumed, since the enclosing rule still has to see it.
        if (peek().is(u";") || peek().is(u"END") || peek().is(u"ELSE") || peek().is(u"UNTIL")
            || peek().is(u"EXCEPT") || peek().is(u"FINALLY"))
            return make(ScriptStmt::Empty, at);

        // No keyword matched, so the statement must begin with a name. Only the token after the
        // designator tells an assignment from a call.
        ScriptExprPtr target = designator();
        if (accept(u":=")) {
            auto stmt = make(ScriptStmt::Assign, at);
            // The result of a call is no target: f(1) := 2 fails, with the error placed at the
            // start of the statement.
            if (target->kind != ScriptExpr::Name && target->kind != ScriptExpr::Member
                && target->kind != ScriptExpr::Index)
                failAt(at, T::VariableExpected);
            // A function returns by assigning to its own name: inside function Area, Area := 5 is
            // stored as RESULT := 5. Only the routine being parsed is compared, not the ones
            // around it.
            if (target->kind == ScriptExpr::Name && m_routine->signature.isFunction()
                && target->name == m_routine->signature.name.toUpper())
                target->name = QStringLiteral("RESULT");
            stmt->target = std::move(target);
            stmt->value = expression();
            return stmt;
        }
        auto stmt = make(ScriptStmt::Call, at);
        stmt->value = std::move(target);
        return stmt;
    }

    // Lets "if a then else b" and "while x do ;" pass by giving an Empty statement and leaving the
    // token for the caller.
    ScriptStmtPtr optionalStatement()
    {
        if (peek().is(u";") || peek().is(u"ELSE") || peek().is(u"END"))
            return make(ScriptStmt::Empty, peek());
        return statement();
    }

    ScriptStmtPtr caseStatement(const ScriptToken &at)
    {
        auto stmt = make(ScriptStmt::Case, at);
        stmt->value = expression();
        expect(u"OF");
        while (!peek().is(u"ELSE") && !peek().is(u"END")) {
            ScriptCaseBranch branch;
            do {
                ScriptExprPtr label = expression();
                // The labels 1, 3..5 become two entries: the literal 1 and a Binary node ".." with
                // 3 and 5 as its sides.
                if (peek().is(u"..")) {
                    const ScriptToken &range = next();
                    label = binary(u"..", std::move(label), expression(), range);
                }
                branch.labels.push_back(std::move(label));
            } while (accept(u","));
            expect(u":");
            branch.body = optionalStatement();
            stmt->branches.push_back(std::move(branch));
            // The last branch may omit its semicolon, but then only ELSE or END can follow.
            if (!accept(u";"))
                break;
        }
        if (accept(u"ELSE"))
            statementList(stmt->otherwise, u"END");
        expect(u"END");
        return stmt;
    }

    ScriptStmtPtr tryStatement(const ScriptToken &at)
    {
        // The body is read before it is known which form this is, so it waits here until the
        // statement can be made.
        std::vector<ScriptStmtPtr> body;
        statementList(body, u"EXCEPT", u"FINALLY");
        if (accept(u"FINALLY")) {
            auto stmt = make(ScriptStmt::TryFinally, at);
            stmt->body = std::move(body);
            statementList(stmt->otherwise, u"END");
            expect(u"END");
            return stmt;
        }
        expect(u"EXCEPT");
        auto stmt = make(ScriptStmt::TryExcept, at);
        stmt->body = std::move(body);
        // The token after the next one decides: in "on E: Exception do" the colon marks E as the
        // variable, while "on Exception do" has only the class. The class name must be an
        // identifier but is not stored.
        if (accept(u"ON")) {
            // on E: Exception do statement [else ...]: one handler for every error
            if (peek(1).is(u":")) {
                stmt->exceptionVariable = identifier().upper;
                next();
            }
            identifier();
            expect(u"DO");
            // A scope of its own makes the variable known in the handler and unknown again after
            // it.
            m_scopes.push_back({});
            if (!stmt->exceptionVariable.isEmpty())
                m_scopes.back().insert(stmt->exceptionVariable);
            stmt->otherwise.push_back(optionalStatement());
            m_scopes.pop_back();
            accept(u";");
        } else {
            statementList(stmt->otherwise, u"END");
        }
        expect(u"END");
        return stmt;
    }

    // --- expressions -----------------------------------------------------
    ScriptExprPtr make(ScriptExpr::Kind kind, const ScriptToken &at)
    {
        auto expr = std::make_unique<ScriptExpr>();
        expr->kind = kind;
        expr->row = at.row;
        expr->col = at.col;
        return expr;
    }
    ScriptExprPtr binary(QStringView op, ScriptExprPtr left, ScriptExprPtr right, const ScriptToken &at)
    {
        auto expr = make(ScriptExpr::Binary, at);
        expr->op = op.toString();
        expr->left = std::move(left);
        expr->right = std::move(right);
        return expr;
    }

    // The loosest level, with one relation at most: a = b = c stops at the second =, which the
    // caller then refuses. Parentheses start again from here through factor().
    ScriptExprPtr expression()
    {
        Nesting nesting(this);
        ScriptExprPtr left = simpleExpression();
        static const QStringList relations = {"=", "<>", "<", ">", "<=", ">=", "IN"};
        for (const QString &op : relations)
            if (peek().is(op)) {
                // Consumed in a statement of its own because C++ does not fix the order in which
                // arguments are evaluated, and simpleExpression() must start after the operator.
                const ScriptToken &at = next();
                return binary(op, std::move(left), simpleExpression(), at);
            }
        if (peek().is(u"IS")) {
            const ScriptToken &at = next();
            auto expr = make(ScriptExpr::Is, at);
            expr->left = std::move(left);
            expr->name = identifier().upper;
            return expr;
        }
        return left;
    }

    // Groups from the left: 10 - 3 - 2 becomes (10 - 3) - 2, which is 5.
    ScriptExprPtr simpleExpression()
    {
        ScriptExprPtr left = term();
        static const QStringList adds = {"+", "-", "OR", "XOR"};
        // Each operand makes the tree one level deeper without recursion here, so Nesting does not
        // notice it. MaxChain bounds that depth, which matters to a recursive walk of the tree,
        // including its destruction.
        for (int operands = 1;; ++operands) {
            if (operands > MaxChain)
                fail(T::NestingTooDeep);
            QString op;
            for (const QString &candidate : adds)
                if (peek().is(candidate))
                    op = candidate;
            if (op.isEmpty())
                return left;
            const ScriptToken &at = next();
            left = binary(op, std::move(left), term(), at);
        }
    }

    // AND ranks with *, above the relations, as in Pascal: a > 0 and b > 0 takes 0 and b together
    // first, so comparisons need parentheses around them.
    ScriptExprPtr term()
    {
        ScriptExprPtr left = factor();
        static const QStringList muls = {"*", "/", "DIV", "MOD", "AND", "SHL", "SHR"};
        for (int operands = 1;; ++operands) {
            if (operands > MaxChain)
                fail(T::NestingTooDeep);
            if (peek().is(u"AS")) {
                const ScriptToken &at = next();
                auto expr = make(ScriptExpr::As, at);
                expr->left = std::move(left);
                expr->name = identifier().upper;
                left = std::move(expr);
                continue;
            }
            QString op;
            for (const QString &candidate : muls)
                if (peek().is(candidate))
                    op = candidate;
            if (op.isEmpty())
                return left;
            const ScriptToken &at = next();
            left = binary(op, std::move(left), factor(), at);
        }
    }

    ScriptExprPtr factor()
    {
        Nesting nesting(this);
        // The reference stays readable after next(), which is how the branches below step on first
        // and then take the value.
        const ScriptToken &at = peek();
        switch (at.kind) {
        case ScriptToken::Integer: {
            next();
            auto expr = make(ScriptExpr::Literal, at);
            expr->value = Variant(at.integer);
            return expr;
        }
        case ScriptToken::Float: {
            next();
            auto expr = make(ScriptExpr::Literal, at);
            expr->value = Variant(at.number);
            return expr;
        }
        case ScriptToken::String: {
            next();
            auto expr = make(ScriptExpr::Literal, at);
            expr->value = Variant(at.text);
            return expr;
        }
        case ScriptToken::End:
            fail(T::SyntaxError);
        default:
            break;
        }
        // A parenthesised expression may go on like a name, as in (a as TItem).Caption, so it also
        // passes through postfix().
        if (accept(u"(")) {
            ScriptExprPtr inner = expression();
            expect(u")");
            return postfix(std::move(inner));
        }
        // A sign or NOT takes one factor only: -a * b is (-a) * b, and not a = b is (not a) = b.
        if (accept(u"NOT") || accept(u"-") || accept(u"+")) {
            auto expr = make(ScriptExpr::Unary, at);
            // NOT may be written in any case, and ScriptOperators::unary() compares with the
            // upper-case word.
            expr->op = at.kind == ScriptToken::Identifier ? at.upper : at.text;
            expr->left = factor();
            return expr;
        }
        if (accept(u"[")) {
            auto expr = make(ScriptExpr::SetLiteral, at);
            if (!peek().is(u"]")) {
                do {
                    ScriptExprPtr item = expression();
                    // [1, 3..5] gives two args, the literal 1 and a Binary node ".."; [] gives
                    // none.
                    if (peek().is(u"..")) {
                        const ScriptToken &range = next();
                        item = binary(u"..", std::move(item), expression(), range);
                    }
                    expr->args.push_back(std::move(item));
                } while (accept(u","));
            }
            expect(u"]");
            return expr;
        }
        if (accept(u"NIL"))
            return make(ScriptExpr::Nil, at);
        if (at.kind == ScriptToken::Identifier && (at.upper == u"TRUE" || at.upper == u"FALSE")
            && !shadowed(at.upper)) {
            next();
            auto expr = make(ScriptExpr::Literal, at);
            expr->value = Variant(at.upper == u"TRUE");
            return expr;
        }
        return designator();
    }

    // Narrower than known(): it looks only at names the script declared, so a library function
    // called Exit does not take over the built-in word.
    bool shadowed(const QString &upper) const
    {
        for (const QSet<QString> &scope : m_scopes)
            if (scope.contains(upper))
                return true;
        return false;
    }

    ScriptExprPtr nameExpression()
    {
        const ScriptToken at = peek();
        const ScriptToken &name = identifier();
        if (m_withDepth == 0 && !known(name.upper))
            failAt(at, T::UnknownIdentifierNamed.arg(name.text));
        auto expr = make(ScriptExpr::Name, at);
        expr->name = name.upper;
        return expr;
    }

    ScriptExprPtr designator() { return postfix(nameExpression()); }

    // Wraps from the inside out: a.b[1](2) becomes a Call over an Index over a Member over a.
    // Member names are taken unchecked, since the type of the left side is not worked out here.
    ScriptExprPtr postfix(ScriptExprPtr expr)
    {
        for (int parts = 1;; ++parts) {
            if (parts > MaxChain)
                fail(T::NestingTooDeep);
            const ScriptToken &at = peek();
            if (accept(u".")) {
                auto member = make(ScriptExpr::Member, at);
                member->name = identifier().upper;
                member->left = std::move(expr);
                expr = std::move(member);
            } else if (accept(u"[")) {
                auto index = make(ScriptExpr::Index, at);
                index->left = std::move(expr);
                do
                    index->args.push_back(expression());
                while (accept(u","));
                expect(u"]");
                expr = std::move(index);
            } else if (accept(u"(")) {
                auto call = make(ScriptExpr::Call, at);
                call->left = std::move(expr);
                // f() becomes a Call without args, while f alone stays a Name; as a statement,
                // either is stored in a Call statement.
                if (!peek().is(u")")) {
                    do
                        call->args.push_back(expression());
                    while (accept(u","));
                }
                expect(u")");
                expr = std::move(call);
            } else {
                return expr;
            }
        }
    }

    const QList<ScriptToken> &m_tokens;
    const ScriptParser *m_owner;
    int m_pos = 0;
    int m_depth = 0;
    int m_withDepth = 0;
    // Does not own the program. It stays null while host text is parsed, which is how
    // typeReference() tells the two cases apart.
    ScriptProgram *m_program = nullptr;
    ScriptRoutine *m_routine = nullptr;
    // One set of upper-case names for the program, each open routine and each handler with ON, the
    // innermost at the back.
    std::vector<QSet<QString>> m_scopes;
};

ScriptParser::ScriptParser(QList<const ScriptLibrary *> libraries, QSet<QString> globals)
    : m_libraries(std::move(libraries))
    , m_globals(std::move(globals))
{}

std::unique_ptr<ScriptProgram> ScriptParser::parseProgram(const QString &text)
{
    // Has to be a named local: the Reader keeps a reference, and a temporary would be gone before
    // the parse begins.
    const QList<ScriptToken> tokens = ScriptLexer::tokenize(text);
    Reader reader(tokens, this);
    return reader.program();
}

ScriptSignature ScriptParser::parseSignature(const QString &text, const TypeLookup &types)
{
    const QList<ScriptToken> tokens = ScriptLexer::tokenize(text);
    // A parser without libraries serves as owner, so named types come from the built-in table and
    // the lookup alone.
    ScriptParser none({});
    Reader reader(tokens, &none);
    reader.lookup = types;
    ScriptSignature signature = reader.signature();
    // Leftover text fails the whole heading and is reported at row 1, column 1, not at the token.
    if (!reader.atEnd())
        throw EScriptCompileError({ScriptMessage{1, 1, T::SyntaxError}});
    return signature;
}

ScriptTypeRef ScriptParser::parseTypeText(const QString &name, const QString &text,
                                          const TypeLookup &types, QStringList *enumValues)
{
    const QList<ScriptToken> tokens = ScriptLexer::tokenize(text);
    ScriptParser none({});
    Reader reader(tokens, &none);
    reader.lookup = types;
    ScriptTypeRef type = reader.typeDefinition(name, enumValues);
    // An enumeration written out in the text already carries the name, so with a name given this
    // concerns an unnamed one returned by the lookup. Others may share that object, so a copy gets
    // the name.
    if (type->kind == ScriptType::Enum && type->name.isEmpty()) {
        auto named = std::make_shared<ScriptType>(*type);
        named->name = name;
        type = named;
    }
    return type;
}
