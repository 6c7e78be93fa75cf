
mod! SEQUENCE {
  [Elt,Seq]
  op a : -> Elt .
  op b : -> Elt .
  op nil : -> Seq .
  op cons : Elt Seq -> Seq {constr strat: (1 2 0)} .
  op append : Seq Seq -> Seq { constr strat: (1
0) } .
  op rev : Seq -> Seq .
  eq append(nil,L:Seq) = L .
  eq append(cons(E:Elt,L:Seq),K:Seq) = cons(E,append(L,K)) .
  eq rev(nil)=nil .
  eq rev(cons(E:Elt,L:Seq)) = append(rev(L),cons(E,nil)) .
}
