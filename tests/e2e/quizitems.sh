# The quiz's 17 items for the end-to-end tests that look for its answer: symbol and name.
quiz_items=("H 水素" "C 炭素" "N 窒素" "O 酸素" "Na ナトリウム" "Mg マグネシウム" "S 硫黄" "Cl 塩素" "K カリウム"
            "Ca カルシウム" "Fe 鉄" "Ni ニッケル" "Cu 銅" "Zn 亜鉛" "Ag 銀" "Hg 水銀" "Pb 鉛")

# The other half of the item that $1 is half of: the answer to a question.
answer_to() {
  local item symbol name
  for item in "${quiz_items[@]}"; do
    read -r symbol name <<<"$item"
    [ "$1" = "$symbol" ] && echo "$name"
    [ "$1" = "$name" ] && echo "$symbol"
  done
}

# A pattern that finds a symbol or name where it is said or shown: a symbol standing alone, never
# inside a longer Latin word.
word_pattern() {
  if [[ $1 =~ ^[A-Za-z]+$ ]]; then echo "(?<![A-Za-z])$1(?![a-z])"; else echo "$1"; fi
}
