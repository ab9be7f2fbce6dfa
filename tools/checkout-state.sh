# Sourced by test.sh: checkout_state prints what git sees of the checkout in
# the current folder, untracked files included (empty in a fresh clone; a
# developer's own edits are theirs to keep), and the contents of what
# differs from the commit, since a file the developer had changed could
# change again under the same status line.  With TW_FUZZ_UPDATE_CORPUS=1
# tests/fuzz/corpus is left out: that run replaces it on purpose.  Two
# states alike mean the run between them made, changed or removed nothing
# git sees.
checkout_state() {
    local scope=(.)
    [ "${TW_FUZZ_UPDATE_CORPUS:-0}" != 1 ] || scope+=(':(exclude)tests/fuzz/corpus')
    git status --porcelain --untracked-files=all -- "${scope[@]}"
    echo "changes: $(git diff HEAD --binary -- "${scope[@]}" | sha1sum)"
    git ls-files -z --others --exclude-standard -- "${scope[@]}" | xargs -0 -r sha1sum
}
