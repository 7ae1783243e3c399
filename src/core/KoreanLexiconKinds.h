#pragma once

// The kinds of entry of the Korean lexicon and grammar lists, declared once: the parser
// (KoreanLexicon.cpp) makes LexiconEntry::Kind and its names from this list, and the build's check of
// the data files (tools/lexicon/embed-lexicon.cmake) reads the names from it. One kind a line, as
// X(Kind, "name in the data files"); the head of data/korean-lexicon.txt explains each with an example.
//
// The kinds written with a | between two syllables of a word come first, up to Noun; the order is
// otherwise free.
#define SORVANTO_LEXICON_KINDS(X)                                                                            \
    X(InsertN, "n-insertion")  /* ㄴ inserted before the vowel after | (지하철|역) */                   \
    X(Tense, "tense")          /* the consonant after | tense (술|잔); a ㅅ before unsaid */              \
    X(NasalNN, "nn")           /* ㄴ+ㄹ at | said [ㄴㄴ] (의견|란 [의견난]) */                     \
    X(Plain, "plain")          /* nothing makes the consonant after | tense (환불|돼) */                  \
    X(Liaison, "liaison")      /* the final's representative sound moves on (겉|옷) */                     \
    X(Noun, "noun")            /* ㄱ ㄷ ㅂ before the ㅎ after | romanized apart (백|화점) */         \
    X(Adnominal, "adnominal")  /* a word in the adnominal -(으)ㄹ (부칠 짐 [부칠찜]) */              \
    X(BoundNoun, "bound-noun") /* a noun only an adnominal goes before (것, 수) */                         \
    X(Particle, "particle")    /* a particle, or particles (도, 조차) */                                  \
    X(Ending, "ending")        /* what follows a verb stem to the word's end (다, 지요) */                \
    X(AdnominalEnding, "adnominal-ending")  /* an ending after the adnominal ㄹ (게요, 수록): tense */  \
    X(NounLG, "lg-noun")                    /* a noun in ㄺ, said [ㄱ] before ㄱ too (닭과 [닥꽈]) */ \
    X(SaidB, "lb-said-b")                   /* syllables whose ㄼ is said [ㅂ] (밟다 [밥따]) */        \
    X(NotAStem, "not-a-stem")               /* a ㄼ ㄾ that ends no verb stem (여덟) */                  \
    X(VerbStem, "verb-stem")                /* a verb stem in ㄴ or ㅁ (신-), before EndingNeedsStem */   \
    X(EndingNeedsStem, "ending-needs-stem") /* an ending a noun's syllable may also be (금지, 간다) */   \
    X(TenseSuffix, "tense-suffix")          /* a Sino-Korean suffix tense after a final (가능성) */       \
    X(TakesFinal, "takes-final")            /* a word start that takes the final across a space (있) */
